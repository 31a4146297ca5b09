/*
 * Runs a message window through chained tweens. Start fades the dim and grows the body together,
 * and the button's entry begins only when the growth completes. Close plays the dim and the body
 * backwards and destroys the object when the shrink ends. SetContext fills the texts and decides
 * whether Close may act at all. The completion callbacks hold handles and test them, since the
 * window may be gone by the time they run.
 */
#include "game/ui/pop_up_window_controller.h"

#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/targets/ui_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

RECOIL_COMPONENT(game::PopUpWindowController, "PopUpWindowController", t) {
    using P = game::PopUpWindowController;
    t.Field("title", &P::title);
    t.Field("text", &P::text);
    t.Field("buttonText", &P::buttonText);
    t.Field("doScaleTransform", &P::doScaleTransform);
    t.Field("buttonImage", &P::buttonImage);
    t.Field("bgDim", &P::bgDim);
}
RECOIL_METHOD(game::PopUpWindowController, Close);

namespace game {

void PopUpWindowController::SetContext(const std::string& titleText, const std::string& bodyText,
                                       const std::string& button, bool showButton) {
    if (title) title->SetText(titleText);
    if (text) text->SetText(bodyText);
    if (buttonText) buttonText->SetText(button);
    if (buttonImage) buttonImage->object().SetActive(showButton);
    // Follows showButton alone, so a window with no button image set still obeys it.
    cantClose = !showButton;
}

void PopUpWindowController::Start() {
    if (bgDim) engine::FadeTo(*bgDim, DIM_ALPHA, 0.2f).From(0.0f);
    // With no body there is no completion to start the button's entry from, so only the dim fades
    // in.
    if (!doScaleTransform) return;
    engine::Ref<PopUpWindowController> self(this);
    engine::ScaleTo(*doScaleTransform, 1, 0.5f)
        .From(engine::Vec3(0))
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self] {
            if (!self || !self->buttonImage) return;
            // The button comes up into place once the body is open.
            engine::FadeTo(*self->buttonImage, 1, 0.5f);
            if (self->buttonText) engine::FadeTo(*self->buttonText, 1, 0.5f);
            if (auto* rect = self->buttonImage->GetComponent<engine::RectTransform>()) {
                // The resting place is read first and used as the tween's end. A button resting at
                // y = 40 starts at 40 - 25 = 15 and rises back to 40.
                engine::Vec2 place = rect->anchoredPosition;
                engine::AnchorPosTo(*rect, place, 0.5f).From(place - engine::Vec2(0, BUTTON_RISE));
            }
        });
}

void PopUpWindowController::Close() {
    if (isClosing || cantClose) return;
    // Set before the tweens start, so a second press during the 0.2 second shrink cannot start
    // another removal.
    isClosing = true;
    if (bgDim) engine::FadeTo(*bgDim, 0, 0.2f);
    engine::Ref<engine::SceneObject> window(&object());
    auto remove = [window] {
        if (window) window->engine().Destroy(window.get());
    };
    // Without a body there is no shrink to wait for, so removal is requested at once and does not
    // wait for the dim to fade.
    if (!doScaleTransform) {
        remove();
        return;
    }
    engine::ScaleTo(*doScaleTransform, 0, 0.2f).SetEase(engine::Ease::InOutSine).OnComplete(remove);
}

}  // namespace game
