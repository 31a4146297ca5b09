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

    // The level number being played, from 1.
    int currentLevel() const { return currentLevel_; }
    // The template number to build for currentLevel.
    int prefabLevel() const { return prefabLevel_; }

    // Template number for level n: n up to numLevels, else the head of the saved repeating list (made
    // and saved when it is empty).
    static int TemplateNumberFor(int level);

    GameMode gameMode = GameMode::Leveling;

private:
    int currentLevel_ = 1;
    int prefabLevel_ = 1;
};

}  // namespace game
