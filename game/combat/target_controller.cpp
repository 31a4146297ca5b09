/*
 * Runs an arena target from its first hit to its removal. OnHitBy takes a hit point, then either
 * swings and flashes the target or, at zero, marks it dead, calls the arena's action and starts
 * the exit. Swing and Exit both turn the same object, and both flashes share one renderer, so each
 * stops the running tweens before it adds its own. Start must run before the first hit, since it
 * records the pose that swings return to.
 */
#include "game/combat/target_controller.h"

#include <string>

#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/world_text.h"
#include "engine/tween/targets/material_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/combat/char_movement.h"

// Only the set-up fields are registered; the dead flag, the last striker, the done action and the
// rest pose belong to the run.
RECOIL_COMPONENT(game::TargetController, "TargetController", t) {
    using T = game::TargetController;
    t.Field("targetType", &T::targetType);
    t.Field("targetHp", &T::targetHp);
    t.Field("targetHandles", &T::targetHandles);
    t.Field("target", &T::target);
    t.Field("targetRenderer", &T::targetRenderer);
    t.Field("text", &T::text);
}

namespace game {

namespace {

const engine::Color RED{1, 0, 0, 1};
const engine::Color GREEN{0, 1, 0, 1};
// Where a hit throws the swinging part from, before it bounces back to rest.
const engine::Vec3 HANDLES_SWING_FROM{20, 0, 0};
const engine::Vec3 PART_SWING_FROM{0, 90, 15};
// How a finished target falls over before it shrinks away.
const engine::Vec3 HANDLES_DOWN{90, 0, 0};
const engine::Vec3 PART_DOWN{0, 90, 90};
constexpr float HANDLES_FALL = 0.4f;
constexpr float HANDLES_SHRINK = 0.3f;
constexpr float PART_FALL = 0.3f;
constexpr float PART_SHRINK = 0.1f;
// The shrink ends together with the fall: 0.2 of delay plus 0.1 of shrinking gives the 0.3 of
// PART_FALL.
constexpr float PART_SHRINK_DELAY = 0.2f;
constexpr float GONE_SCALE = 0.01f;

}  // namespace

void TargetController::Start() {
    if (targetType == TargetType::WithHandles) {
        for (const auto& handle : targetHandles) {
            if (handle) handle->SetActive(true);
        }
    }
    engine::SceneObject* swinging = targetType == TargetType::JustTarget ? target.get() : &object();
    // Taken once, before any swing. Reading the angles at hit time instead would take a
    // half-finished swing for the rest pose, and the target would drift.
    if (swinging) restEuler_ = swinging->transform().localEulerAngles();
    if (engine::WorldText* label = text.get()) {
        label->SetText(std::to_string(targetHp));
        label->object().SetActive(targetHp != 1);
    }
}

// With 2 hit points, the first hit leaves 1 and swings the target; the second leaves 0 and
// finishes it. The striker is stored before the done action runs, so the action can read hitOwner.
void TargetController::OnHitBy(CharMovement* movement) {
    if (isDead) return;
    hitOwner = movement;
    --targetHp;
    if (text) text->SetText(std::to_string(targetHp));
    if (targetHp <= 0) {
        // Set before the action and the exit, so hits that arrive while the target falls are
        // ignored and the action cannot run twice.
        isDead = true;
        if (actionOnDone) actionOnDone();
        Exit();
        return;
    }
    Swing();
    FlashHitSlots(GREEN, RED);
}

void TargetController::Swing() {
    engine::SceneObject* swinging = targetType == TargetType::JustTarget ? target.get() : &object();
    if (!swinging) return;
    // A second hit within the 0.4 of a swing would otherwise leave two tweens turning the same
    // object.
    engine::Tweens::Of(engine()).KillTarget(swinging);
    swinging->transform().SetLocalEulerAngles(targetType == TargetType::JustTarget ? PART_SWING_FROM
                                                                                   : HANDLES_SWING_FROM);
    engine::RotateLocalTo(*swinging, restEuler_, SWING_DURATION).SetEase(engine::Ease::OutBounce);
}

void TargetController::Exit() {
    engine::Tweens& tweens = engine::Tweens::Of(engine());
    // The callbacks hold a handle rather than `this`, because the level may remove the target
    // before the tweens end; the handle then reads null and nothing is done.
    engine::Ref<engine::SceneObject> self(&object());
    auto destroy = [self] {
        if (self) engine::Destroy(self.get());
    };
    // Only the part falls and shrinks here, but the whole target object is destroyed afterwards. A
    // JustTarget with no part linked takes the other branch.
    if (targetType == TargetType::JustTarget && target) {
        tweens.KillTarget(target.get());
        engine::RotateLocalTo(*target, PART_DOWN, PART_FALL).SetEase(engine::Ease::OutBounce);
        engine::ScaleTo(*target, GONE_SCALE, PART_SHRINK).SetDelay(PART_SHRINK_DELAY).OnComplete(destroy);
    } else {
        tweens.KillTarget(&object());
        engine::SceneObject& root = object();
        // Here the shrink starts only when the fall completes, so the exit takes 0.4 + 0.3 = 0.7
        // before the object is destroyed.
        engine::RotateLocalTo(root, HANDLES_DOWN, HANDLES_FALL)
            .SetEase(engine::Ease::OutBounce)
            .OnComplete([self, destroy] {
                if (self) engine::ScaleTo(*self, GONE_SCALE, HANDLES_SHRINK).OnComplete(destroy);
            });
    }
    FlashHitSlots(std::nullopt, GREEN);
}

void TargetController::FlashHitSlots(std::optional<engine::Color> from, engine::Color to) {
    engine::MeshRenderer* renderer = targetRenderer.get();
    if (!renderer) return;
    // Done once before the loop; inside it, the second slot's turn would stop the tween just
    // started on the first.
    engine::Tweens::Of(engine()).KillTarget(renderer);
    for (int slot : {HIT_SLOT_A, HIT_SLOT_B}) {
        // Slots count from 0, so a renderer with two materials flashes slot 0 and skips slot 2.
        if (slot >= renderer->materialCount()) continue;
        engine::Tween& tween = engine::MaterialColorTo(*renderer, "_BaseColor", to, FLASH_DURATION, slot);
        if (from) tween.From(*from);
    }
}

}  // namespace game
