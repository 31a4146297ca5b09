/*
 * Opens a modal pop-up by saving the current screen and play states and forcing both to LevelMenu,
 * then puts the saved pair back when it is closed. Start has to run before ClosePopUp, because it
 * fills the saved states and sets isOpen; a close before that does nothing. Closing also destroys
 * the scene object this component sits on.
 */
#include "game/ui/pop_up_controller.h"

#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/audio_manager.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/ui/coin_positioner.h"
#include "game/ui/gui_manager.h"

RECOIL_COMPONENT(game::PopUpController, "PopUpController", t) {
    using P = game::PopUpController;
    t.Field("upperTitle", &P::upperTitle);
    t.Field("header", &P::header);
    t.Field("infoText", &P::infoText);
    t.Field("priceText", &P::priceText);
    t.Field("positiveButtonText", &P::positiveButtonText);
    t.Field("negativeButtonText", &P::negativeButtonText);
    t.Field("myCoinIcon", &P::myCoinIcon);
    t.Field("positiveButton", &P::positiveButton);
    t.Field("negativeButton", &P::negativeButton);
    t.Field("defaultBgColor", &P::defaultBgColor);
}
RECOIL_METHOD(game::PopUpController, ClosePopUp);

namespace game {

namespace {
void PlayButton() {
    if (AudioManager* audio = RootManager::audioManager.get()) audio->PlaySfx("Button", 0.8f);
}
}  // namespace

void PopUpController::Start() {
    PlayButton();
    // An image on the same object overrides whatever colour the field was loaded with; without one
    // the loaded value stays.
    if (auto* image = GetComponent<engine::UIImage>()) defaultBgColor = image->color;
    GUIManager* gui = RootManager::uiManager.get();
    GameplayManager* gm = RootManager::gameplayManager.get();
    // Both states are read before the override, or closing would restore LevelMenu instead of the
    // earlier screen. If a manager is missing, its saved state keeps the header default, Preload
    // or MainMenu.
    if (gui) previousUiState = gui->guiActiveState;
    if (gm) previousGameState = gm->gameState;
    // LevelMenu keeps the fighter's taps off while the pop-up is open.
    if (gui) gui->UIStateOverride(UIState::LevelMenu, GameState::LevelMenu);
    isOpen = true;
}

void PopUpController::ClosePopUp() {
    // A second tap while it goes would restore the states twice over whatever came after.
    if (!isOpen) return;
    isOpen = false;
    PlayButton();
    if (GUIManager* gui = RootManager::uiManager.get())
        gui->UIStateOverride(previousUiState, previousGameState);
    engine().Destroy(&object());
}

}  // namespace game
