#pragma once
// LevelManager: the level bookkeeping. One component of the game scene, reached through
// RootManager::levelManager. It keeps the level number being played, maps it to the template to
// build (past the last template through the saved repeating list) and the kind of the current level.
#include "engine/core/component.h"
#include "game/play/play_enums.h"

namespace game {

class LevelManager : public engine::Component {
public:
    // Templates played in order; above this the saved repeating list picks the template.
    static constexpr int numLevels = 45;

    void Awake() override;
    void OnDestroy() override;

    // After the win screen: the unlock progress grows (unless an item was just claimed with a video);
    // a won campaign level (or an arena match standing in for one) advances the saved level, past the
    // last template consuming the repeating list's head; then the next level is built.
    void OnLevelSuccess(bool shouldIncreaseUnlockProgress);
    // After the fail screen: the saved level again.
    void OnLevelFail();
    // currentLevel = level, its template number, and the build one frame later.
    void OnLevelEnd(int level);
    // Reports the level as started to the SDK.
    void OnLevelStart();

    // The level number being played, from 1.
    int currentLevel() const { return currentLevel_; }
    // The template number to build for currentLevel.
    int prefabLevel() const { return prefabLevel_; }

    // Template number for level n: n up to numLevels, else the head of the saved repeating list (made
    // and saved when it is empty).
    static int TemplateNumberFor(int level);

    GameMode gameMode = GameMode::Leveling;

private:
    engine::Routine BuildNextFrame();

    int currentLevel_ = 1;
    int prefabLevel_ = 1;
};

}  // namespace game
