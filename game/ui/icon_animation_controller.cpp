/*
 * Runs an endless icon loop built from tweens. Start calls Cycle, which plays a sequence of two
 * scalings and a slide to the left. When the sequence completes, the icon jumps to the right side,
 * takes its next sprite and slides to the centre, and the end of that slide calls Cycle again. No
 * Update drives this, so a missing icon at any of these steps ends the loop. One round lasts 1.5 +
 * 0.25 + 0.25 = 2 seconds.
 */
#include "game/ui/icon_animation_controller.h"

#include "engine/assets/registry.h"
#include "engine/assets/sprite.h"
#include "engine/core/scene_object.h"
#include "engine/tween/targets/ui_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

RECOIL_COMPONENT(game::IconAnimationController, "IconAnimationController", t) {
    t.Field("availableIcons", &game::IconAnimationController::availableIcons);
    t.Field("icon", &game::IconAnimationController::icon);
    t.Field("currentIcon", &game::IconAnimationController::currentIcon);
}

namespace game {

namespace {

constexpr float SLIDE_DISTANCE = 200;
constexpr float SLIDE_DURATION = 0.25f;
constexpr float BREATH_DURATION = 0.75f;

// A UI rectangle is moved by its anchored position and anything else by its local x. The anchored
// y is read once, when the tween is made, and held as the target for the whole slide.
engine::Tween& SlideX(engine::SceneObject& object, float x, float duration) {
    if (auto* rect = object.GetComponent<engine::RectTransform>())
        return engine::AnchorPosTo(*rect, {x, rect->anchoredPosition.y}, duration);
    return engine::MoveLocalX(object, x, duration);
}

}  // namespace

void IconAnimationController::Start() {
    Cycle();
}

void IconAnimationController::SetIconX(float x) {
    if (!icon) return;
    if (auto* rect = icon->GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition.x = x;
    } else {
        engine::Vec3 p = icon->transform().localPosition();
        icon->transform().SetLocalPosition({x, p.y, p.z});
    }
}

void IconAnimationController::ShowNextIcon() {
    // currentIcon is advanced after use, so it may equal the list size between calls. With three
    // icons and a start at 1, the calls show 1, 2, then 3 wraps to 0.
    if (!icon || availableIcons.empty()) return;
    // Past the end (a list that shrank or a start index beyond it) the list starts over too.
    if (currentIcon >= static_cast<int>(availableIcons.size()) || currentIcon < 0) currentIcon = 0;
    icon->sprite = availableIcons[static_cast<std::size_t>(currentIcon)];
    ++currentIcon;
}

void IconAnimationController::Cycle() {
    if (!icon) return;
    engine::SceneObject& target = icon->object();
    engine::Tween& seq = engine::Tweens::Of(engine()).NewSequence();
    seq.SetTarget(&object());
    seq.Append(engine::ScaleTo(target, 0.5f, BREATH_DURATION));
    seq.Append(engine::ScaleTo(target, 0.56f, BREATH_DURATION));
    // The slide out starts as the breath ends, 1.5 s into the cycle.
    seq.Insert(2 * BREATH_DURATION, SlideX(target, -SLIDE_DISTANCE, SLIDE_DURATION));
    engine::Ref<IconAnimationController> self(this);
    // The callbacks hold a Ref and test it first, because the component or its icon may be gone by
    // the time a tween ends.
    seq.OnComplete([self] {
        if (!self || !self->icon) return;
        // In again from the other side as the next icon.
        self->SetIconX(SLIDE_DISTANCE);
        self->ShowNextIcon();
        SlideX(self->icon->object(), 0, SLIDE_DURATION).OnComplete([self] {
            if (self) self->Cycle();
        });
    });
}

}  // namespace game
