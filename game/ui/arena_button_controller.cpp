/*
 * Runs the label and the fading lock alert of a menu button that opens at a given level. Setup
 * writes the level into both texts, Unlock hides the caption and the bubble, and Alert shows the
 * bubble again and fades its parts out.
 */
#include "game/ui/arena_button_controller.h"

#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/loc/localization.h"
#include "engine/loc/text_format.h"
#include "engine/tween/targets/ui_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"

RECOIL_COMPONENT(game::ArenaButtonController, "ArenaButtonController", t) {
    using A = game::ArenaButtonController;
    t.Field("unlockTextAbove", &A::unlockTextAbove);
    t.Field("alertBg", &A::alertBg);
    t.Field("alertArrow", &A::alertArrow);
    t.Field("alertText", &A::alertText);
}

namespace game {

void ArenaButtonController::Setup(int level) {
    if (unlockTextAbove) unlockTextAbove->SetText(engine::FormatText("LV. {0}", {level}));
    if (alertText)
        alertText->SetText(engine::Localization::Get().TableText("Base", "unlock_at_level", {level}));
}

void ArenaButtonController::Unlock() {
    if (unlockTextAbove) unlockTextAbove->object().SetActive(false);
    if (alertBg) alertBg->object().SetActive(false);
}

void ArenaButtonController::Alert() {
    if (alertBg) alertBg->object().SetActive(true);
    engine::Tweens& tweens = engine::Tweens::Of(engine());
    engine::Graphic* parts[] = {alertBg.get(), alertArrow.get(), alertText.get()};
    for (engine::Graphic* g : parts) {
        // Fades left from an earlier tap are dropped first, so that two of them don't drive the
        // same alpha.
        if (g) tweens.KillTarget(g);
    }
    // The text is left out here because its own fade carries the callback that hides the bubble.
    for (engine::Graphic* g : {parts[0], parts[1]}) {
        if (g) engine::FadeTo(*g, 0, ALERT_FADE).From(1.0f);
    }
    if (!alertText) return;
    // The callback keeps a handle and tests it, since the bubble may be destroyed before the fade
    // ends.
    engine::Ref<engine::UIImage> bg = alertBg;
    // The bubble goes once its text has faded.
    engine::FadeTo(*alertText, 0, ALERT_FADE).From(1.0f).OnComplete([bg] {
        if (bg) bg->object().SetActive(false);
    });
}

}  // namespace game
