/*
 * Picks the material set for the level being played, taking the level number from the level
 * manager or, without one, from the saved preferences.
 */
#include "game/play/level_dressing.h"

#include <string>

#include "engine/core/log.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level_manager.h"
#include "game/play/level_mats.h"

namespace game {

const LevelMats* CurrentLevelMats(const char* who) {
    GameplayManager* gm = RootManager::gameplayManager.get();
    if (!gm || gm->levelMats.empty()) {
        engine::Log::Error(std::string(who) + ": no level material sets are loaded; the level keeps its own");
        return nullptr;
    }
    LevelManager* lm = RootManager::levelManager.get();
    int level = lm ? lm->currentLevel() : PlayerPreferences::Instance().GetLevel();
    // Wraps round when levels outnumber sets: index 7 with 5 sets gives 2. The empty check above
    // keeps the divisor from being zero.
    int index = LevelMatsIndex(level) % static_cast<int>(gm->levelMats.size());
    return &gm->levelMats[static_cast<std::size_t>(index)];
}

}  // namespace game
