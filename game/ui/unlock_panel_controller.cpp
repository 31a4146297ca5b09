/*
 * Plays the entrance in two stages: InitPanel hides the pictures and the text and starts the
 * background's fade, and the end of that fade calls ShowAnnouncement, which brings in the rest.
 * isLoading is set by the first stage and cleared by the second, and ClosePanel does nothing while
 * it is set. ClosePanel switches the panel's own object off; InitPanel does not switch it on.
 */
#include "game/ui/unlock_panel_controller.h"

#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/loc/localization.h"
#include "engine/tween/targets/ui_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"

RECOIL_COMPONENT(game::UnlockPanelController, "UnlockPanelController", t) {
    using U = game::UnlockPanelController;
    t.Field("emojis", &U::emojis);
    t.Field("text", &U::text);
    t.Field("dimBg", &U::dimBg);
    t.Field("arrowForShop", &U::arrowForShop);
    t.Field("arrowForUpgrades", &U::arrowForUpgrades);
    t.Field("shopButton", &U::shopButton);
    t.Field("upgradesPanel", &U::upgradesPanel);
}
RECOIL_METHOD(game::UnlockPanelController, ClosePanel);

namespace game {

namespace {

template <class T>
void Show(const engine::Ref<T>& ref, bool on) {
    if (!ref) return;
    if constexpr (std::is_same_v<T, engine::SceneObject>)
        ref->SetActive(on);
    else
        ref->object().SetActive(on);
}

}  // namespace

bool UnlockPanelController::isShowing() const {
    return object().activeSelf();
}

void UnlockPanelController::InitPanel(const std::string& announcement, GameFeature feature, int emoji) {
    isLoading = true;
    for (const auto& picture : emojis) Show(picture, false);
    if (text) engine::FadeTo(*text, 0, 0.01f);
    // With no background there is no fade to wait for, yet the second stage must still run:
    // otherwise isLoading would stay set and ClosePanel would ignore every call.
    if (!dimBg) {
        ShowAnnouncement(announcement, feature, emoji);
        return;
    }
    // The callback runs after the fade, when the panel may be gone, so it checks this reference
    // first.
    engine::Ref<UnlockPanelController> self(this);
    engine::FadeTo(*dimBg, DIM_ALPHA, DIM_DURATION)
        .From(0.0f)
        .OnComplete([self, announcement, feature, emoji] {
            if (self) self->ShowAnnouncement(announcement, feature, emoji);
        });
}

void UnlockPanelController::ShowAnnouncement(const std::string& announcement, GameFeature feature,
                                             int emoji) {
    isLoading = false;
    if (text) {
        text->SetText("<color=green>" + engine::Localization::Get().Text("unlocked_text") +
                      "</color>\n<wave>" + announcement + "</wave>");
        engine::FadeTo(*text, 1, 0.5f).From(0.0f);
    }
    // With three pictures, -1 or 3 shows none, and the text and menu entry still appear.
    if (emoji >= 0 && emoji < static_cast<int>(emojis.size())) {
        if (engine::SceneObject* picture = emojis[static_cast<std::size_t>(emoji)].get()) {
            // A bounce still running from an earlier announcement ends first, at the picture's own scale.
            engine::Tweens::Of(engine()).CompleteTarget(picture);
            // Read only after CompleteTarget: in mid-bounce this would be a partial scale, and the
            // new bounce would end at that size.
            engine::Vec3 scale = picture->transform().localScale();
            picture->SetActive(true);
            engine::ScaleTo(*picture, scale, 0.75f).From(engine::Vec3(0)).SetEase(engine::Ease::OutBounce);
        }
    }
    switch (feature) {
        case GameFeature::WeaponShop:
            Show(arrowForShop, true);
            Show(shopButton, true);
            break;
        case GameFeature::WeaponUpgrades:
            Show(upgradesPanel, true);
            break;
        case GameFeature::Arena:
            break;
    }
}

void UnlockPanelController::ClosePanel() {
    if (isLoading) return;
    object().SetActive(false);
    Show(arrowForShop, false);
}

}  // namespace game
