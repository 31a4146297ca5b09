#pragma once
// TapToStartControl: the game scene's tap-to-start. A tap in the main menu that no screen took starts
// the level (GameplayManager::StartGame filters untimely taps itself). It looks after the fighters'
// updates, so the tap that starts a level is never also the level's first shot.
#include "engine/core/component.h"

namespace game {

class TapToStartControl : public engine::Component {
public:
    void LateUpdate() override;
};

}  // namespace game
