/*
 * Starts the hint's animations side by side from Start: a pop-in of the whole object, an endless
 * pulse of the caption and a looping finger tap. They do not wait for each other, and the tap
 * needs both finger images.
 */
#include "game/ui/tap_tap_controller.h"

#include "engine/assets/registry.h"
#include "engine/core/scene_object.h"
#include "engine/tween/targets/ui_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"

RECOIL_COMPONENT(game::TapTapController, "TapTapController", t) {
    t.Field("text", &game::TapTapController::text);
    t.Field("fingerImg", &game::TapTapController::fingerImg);
    t.Field("fingerFxImg", &game::TapTapController::fingerFxImg);
}

namespace game {

void TapTapController::Start() {
    engine::ScaleTo(object(), 1, 0.15f).From(engine::Vec3(0));
    if (fingerFxImg) fingerFxImg->SetAlpha(0);
    // The yoyo grows the caption to 1.25 and back to 1, so a full pulse takes 2 x 0.75 = 1.5
    // seconds.
    if (text)
        engine::ScaleTo(text->object(), 1.25f, 0.75f)
            .From(engine::Vec3(1))
            .SetLoops(-1, engine::LoopType::Yoyo);
    // Leaves the pop-in and the caption pulse running when either image is missing.
    if (!fingerImg || !fingerFxImg) return;
    // One tap: the finger comes down, the flash lights, holds, and the finger lifts as the flash fades.
    engine::Tween& seq = engine::Tweens::Of(engine()).NewSequence();
    seq.SetTarget(&object()).SetLoops(-1, engine::LoopType::Restart);
    seq.Append(engine::RotateLocalTo(fingerImg->object(), {0, 0, 0}, 0.1f));
    seq.Append(engine::FadeTo(*fingerFxImg, 1, 0.1f));
    seq.AppendInterval(0.05f);
    seq.Append(engine::RotateLocalTo(fingerImg->object(), {0, 0, -45}, 0.1f));
    // Joined, so it starts with the lift above and outlasts it. One round takes 0.1 + 0.1 + 0.05 +
    // 0.25 = 0.5 seconds.
    seq.Join(engine::FadeTo(*fingerFxImg, 0, 0.25f));
}

}  // namespace game
