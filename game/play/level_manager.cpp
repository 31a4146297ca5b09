/*
 * Keeps the level number in play and the template number derived from it, and asks GameplayManager
 * to build that template. A win or a fail ends in OnLevelEnd, which sets both numbers together and
 * starts a one-frame wait before SetupGame. Levels past the last template take theirs from the
 * head of the list saved in PlayerPreferences, so a win has to consume that head before the next
 * number is worked out.
 */
#include "game/play/level_manager.h"

#include <string>
#include <vector>

#include "engine/assets/registry.h"
#include "engine/core/log.h"
#include "game/core/audio_manager.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"
#include "game/core/sdk/tamrel_kit.h"
#include "game/play/gameplay_manager.h"
#include "game/ui/best_ad_manager.h"

RECOIL_COMPONENT(game::LevelManager, "LevelManager", t) {
    t.Field("gameMode", &game::LevelManager::gameMode);
}

namespace game {

void LevelManager::Awake() {
    RootManager::levelManager = this;
    currentLevel_ = PlayerPreferences::Instance().GetLevel();
    prefabLevel_ = TemplateNumberFor(currentLevel_);

    // The callbacks capture nothing and look the manager up when they are called, so they hold no
    // pointer to this component.
    AudioManager::playState.currentLevel = [] {
        LevelManager* lm = RootManager::levelManager.get();
        return lm ? lm->currentLevel() : PlayerPreferences::Instance().GetLevel();
    };
    AudioManager::playState.numLevels = [] { return numLevels; };
}

void LevelManager::OnDestroy() {
    // A component that another one has already replaced leaves the newer registration and its
    // callbacks alone.
    if (RootManager::levelManager == this) {
        RootManager::levelManager = nullptr;
        AudioManager::playState.currentLevel = nullptr;
        AudioManager::playState.numLevels = nullptr;
    }
}

void LevelManager::OnLevelSuccess(bool shouldIncreaseUnlockProgress) {
    if (shouldIncreaseUnlockProgress)
        if (BestAdManager* ads = RootManager::adManager.get()) ads->IncreaseUnlockProgress();
    GameplayManager* gm = RootManager::gameplayManager.get();
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    if (gameMode == GameMode::Leveling || (gm && gm->isArenaPartOfLeveling)) {
        // The level just won was played from the repeating list.
        if (currentLevel_ > numLevels) prefs.FinishRepeatingLevel();
        // Winning level 45 consumes nothing, as 45 is not above numLevels; level 46 then plays the
        // list's head, and winning it drops that entry.
        prefs.IncreaseLevel();
    }
    OnLevelEnd(prefs.GetLevel());
}

void LevelManager::OnLevelFail() {
    OnLevelEnd(PlayerPreferences::Instance().GetLevel());
}

void LevelManager::OnLevelEnd(int level) {
    currentLevel_ = level;
    prefabLevel_ = TemplateNumberFor(level);
    StartRoutine(BuildNextFrame());
}

void LevelManager::OnLevelStart() {
    TamrelKit::OnGameStarted(std::to_string(currentLevel_));
}

engine::Routine LevelManager::BuildNextFrame() {
    // The level's tear-down runs in the same frame as this request, so the build always follows it.
    co_await engine::NextFrame{};
    // prefabLevel_ is read after the wait, so the build uses the number set last.
    if (GameplayManager* gm = RootManager::gameplayManager.get()) gm->SetupGame(prefabLevel_);
}

int LevelManager::TemplateNumberFor(int level) {
    if (level <= numLevels) return level;
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    std::vector<int> repeating = prefs.GetRepeatingLevels();
    // Entries that name no template can only come from a damaged save; they are skipped, so the run goes on.
    while (!repeating.empty() && (repeating.front() < 1 || repeating.front() > numLevels)) {
        engine::Log::Error("LevelManager: the saved repeating list names level template " +
                           std::to_string(repeating.front()) + ", which does not exist; it is skipped");
        prefs.FinishRepeatingLevel();
        // The local copy is shortened in step with the saved list.
        repeating.erase(repeating.begin());
    }
    if (repeating.empty()) repeating = prefs.CreateRepeatingLevels();
    return repeating.empty() ? numLevels : repeating.front();
}

}  // namespace game
