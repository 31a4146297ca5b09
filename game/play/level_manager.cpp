#include "game/play/level_manager.h"

#include <vector>

#include "engine/assets/registry.h"
#include "game/core/audio_manager.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"

RECOIL_COMPONENT(game::LevelManager, "LevelManager", t) {
    t.Field("gameMode", &game::LevelManager::gameMode);
}

namespace game {

void LevelManager::Awake() {
    RootManager::levelManager = this;
    currentLevel_ = PlayerPreferences::Instance().GetLevel();
    prefabLevel_ = TemplateNumberFor(currentLevel_);

    AudioManager::playState.currentLevel = [] {
        LevelManager* lm = RootManager::levelManager.get();
        return lm ? lm->currentLevel() : PlayerPreferences::Instance().GetLevel();
    };
    AudioManager::playState.numLevels = [] { return numLevels; };
}

void LevelManager::OnDestroy() {
    if (RootManager::levelManager == this) {
        RootManager::levelManager = nullptr;
        AudioManager::playState.currentLevel = nullptr;
        AudioManager::playState.numLevels = nullptr;
    }
}

int LevelManager::TemplateNumberFor(int level) {
    if (level <= numLevels) return level;
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    std::vector<int> repeating = prefs.GetRepeatingLevels();
    if (repeating.empty()) repeating = prefs.CreateRepeatingLevels();
    return repeating.empty() ? numLevels : repeating.front();
}

}  // namespace game
