/*
 * Copies the controller's progress to the bar's fill each frame, and does nothing while either
 * reference is unset.
 */
#include "game/core/loading_screen_view.h"

#include "engine/ui/ui_image.h"
#include "game/core/loading_controller.h"

namespace game {

void LoadingScreenView::Update() {
    if (_controller) UpdateTimer(_controller->LoadingProgress());
}

void LoadingScreenView::UpdateTimer(float progress) {
    if (_loadingBar) _loadingBar->fillAmount = progress;
}

}  // namespace game
