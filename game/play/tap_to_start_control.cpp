/*
 * Polls for a tap once per frame in LateUpdate and passes it to GameplayManager.
 */
#include "game/play/tap_to_start_control.h"

#include "engine/assets/registry.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"

RECOIL_COMPONENT(game::TapToStartControl, "TapToStartControl", t) {}

namespace game {

void TapToStartControl::LateUpdate() {
    GameplayManager* gm = RootManager::gameplayManager.get();
    if (!gm || gm->gameState != GameState::MainMenu) return;
    // Taps taken by the UI are dropped, so pressing a menu button does not start the level.
    if (!engine::Input::Get().tapped() || engine::UI::TapConsumedThisFrame()) return;
    gm->StartGame();
}

}  // namespace game
