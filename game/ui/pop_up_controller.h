#pragma once
// PopUpController: the shell of a modal pop-up. While it is open the screens and the play state read
// LevelMenu, so taps do not reach the fighter; closing it puts back exactly the states it found.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/play/play_enums.h"
#include "game/ui/ui_enums.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class CoinPositioner;

class PopUpController : public engine::Component {
public:
    engine::Ref<engine::Label> upperTitle;
    engine::Ref<engine::Label> header;
    engine::Ref<engine::Label> infoText;
    engine::Ref<engine::Label> priceText;
    engine::Ref<engine::Label> positiveButtonText;
    engine::Ref<engine::Label> negativeButtonText;
    engine::Ref<CoinPositioner> myCoinIcon;
    engine::Ref<engine::Button> positiveButton;
    engine::Ref<engine::Button> negativeButton;
    UIState previousUiState = UIState::Preload;
    GameState previousGameState = GameState::MainMenu;
    engine::Color defaultBgColor = engine::Color::White();
    bool isOpen = false;

    void Start() override;
    // Restores the states it found and removes the pop-up.
    void ClosePopUp();
};

}  // namespace game
