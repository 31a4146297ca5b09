#pragma once
// MainMenuMusic: starts the current block's music when the game scene starts. Stands in for the
// screen manager, which calls AudioManager::OnMainMenu whenever the main menu shows.
#include "engine/core/component.h"

namespace game {

class MainMenuMusic : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
