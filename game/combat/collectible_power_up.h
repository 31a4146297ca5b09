#pragma once
// CollectiblePowerUp: an arena power-up on the field (tagged "CollectiblePowerUp"). Either fighter
// collects it by touching it: a freeze freezes the collector's opponent, a slow-down slows the
// collector itself.
#include "engine/core/component.h"
#include "game/combat/power_up_type.h"

namespace game {

class CharMovement;

class CollectiblePowerUp : public engine::Component {
public:
    static constexpr float SHRINK_DURATION = 0.25f;

    PowerUpType type = PowerUpType::Freeze;

    void CollectedBy(CharMovement* movement);
};

}  // namespace game
