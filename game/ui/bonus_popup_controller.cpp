/*
 * Connects the offer's two buttons to the screen manager and the ad manager; when a video is
 * granted, it is BestAdManager that opens the room and closes the pop-up.
 */
#include "game/ui/bonus_popup_controller.h"

#include "engine/assets/registry.h"
#include "engine/ui/button.h"
#include "game/core/root_manager.h"
#include "game/ui/best_ad_manager.h"
#include "game/ui/gui_manager.h"
#include "game/ui/rewarded_context.h"

RECOIL_COMPONENT(game::BonusPopupController, "BonusPopupController", t) {
    t.Field("buttonLoseIt", &game::BonusPopupController::buttonLoseIt);
    t.Field("buttonEnter", &game::BonusPopupController::buttonEnter);
}

namespace game {

void BonusPopupController::Start() {
    if (buttonLoseIt) buttonLoseIt->onClick.AddListener(this, [this] { Close(); });
    if (buttonEnter) buttonEnter->onClick.AddListener(this, [this] { Enter(); });
}

void BonusPopupController::Close() {
    if (GUIManager* gui = RootManager::uiManager.get()) gui->ClosePopUpBonus();
}

void BonusPopupController::Enter() {
    // The win flag has no effect for this context, because RewardedCompleted reports it to the
    // screens just for claim, multiply and revive requests.
    if (BestAdManager* ads = RootManager::adManager.get())
        ads->ShowRewardedWith(RewardedContext::BonusScene, false);
}

}  // namespace game
