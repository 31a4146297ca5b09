#pragma once
// GameSettings: the game's switches, a data asset of the resource tree ("kind": "game-settings") that
// the game scene hands to GameplayManager. The values below are the defaults a file may leave out.
//
//   {"kind": "game-settings", "UsingEnemies": true, "winBonusCoinMultiplier": 1}
#include "engine/core/math.h"

namespace game {

struct GameSettings {
    bool UsingPlayerNames = false;
    bool UsingHaptic = true;
    bool UsingMute = true;
    bool UsingRadialProgress = false;  // adds the "RadialProgress" template to the registry
    bool UsingHexagon = false;
    // Coins of a level are paid once more times (multiplier - 1) when the level is torn down.
    float winBonusCoinMultiplier = 1;
    engine::Vec3 playerSpawnPoint{0, 0, 0};
    bool UsingEnemies = true;  // false: levels are built without enemies
    bool UsingEnemyNames = true;
};

}  // namespace game
