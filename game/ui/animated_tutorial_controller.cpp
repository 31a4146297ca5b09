#include "game/ui/animated_tutorial_controller.h"

#include "engine/assets/instantiate.h"
#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/targets/ui_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/animation_manager.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/ui/ui_placement.h"

RECOIL_COMPONENT(game::AnimatedTutorialController, "AnimatedTutorialController", t) {
    using A = game::AnimatedTutorialController;
    t.Field("pistol", &A::pistol);
    t.Field("block", &A::block);
    t.Field("finger", &A::finger);
    t.Field("glow", &A::glow);
    t.Field("shootpistol", &A::shootpistol);
    t.Field("shootenemy", &A::shootenemy);
    t.Field("shootfinger", &A::shootfinger);
    t.Field("shootglow", &A::shootglow);
    t.Field("startLevelOnClose", &A::startLevelOnClose);
}
RECOIL_METHOD(game::AnimatedTutorialController, PistolShoot);
RECOIL_METHOD(game::AnimatedTutorialController, PistolShootEnemy);
RECOIL_METHOD(game::AnimatedTutorialController, CloseTutorial);

namespace game {

namespace {

using engine::Ease;
using engine::LoopType;

constexpr float REST_SCALE_X = 0.32f;
constexpr float RECOIL_SCALE_X = 0.25f;
constexpr float BULLET_FLIGHT = 0.35f;

engine::SceneObject* FirstChild(const engine::Ref<engine::SceneObject>& parent) {
    return parent && parent->childCount() > 0 ? parent->GetChild(0) : nullptr;
}

// Moves a UI object's anchored position (its transform's otherwise) by `delta`.
engine::Tween& MoveUiBy(engine::SceneObject& object, engine::Vec2 delta, float duration) {
    if (auto* rect = object.GetComponent<engine::RectTransform>())
        return engine::AnchorPosTo(*rect, delta, duration).SetRelative();
    return engine::MoveBy(object, {delta.x, delta.y, 0}, duration, engine::Space::Self);
}

// The "press" of a finger: tipped forward about x and back.
void Tap(engine::SceneObject* finger, float duration, Ease ease) {
    if (!finger) return;
    engine::RotateBy(*finger, {50, 0, 0}, duration).SetEase(ease).SetLoops(2, LoopType::Yoyo);
}

void Flash(engine::SceneObject* glow) {
    if (auto* g = glow ? glow->GetComponent<engine::Graphic>() : nullptr)
        engine::FadeTo(*g, 1, 0.15f).SetLoops(2, LoopType::Yoyo);
}

void Recoil(engine::SceneObject& gun, float duration) {
    engine::ScaleX(gun, REST_SCALE_X, duration).From(RECOIL_SCALE_X);
}

}  // namespace

void AnimatedTutorialController::Start() {
    bullet = FirstChild(pistol);
    bullet2 = FirstChild(shootpistol);
    InvokeRepeating("PistolShoot", 0, duration + 0.01f);
    InvokeRepeating("PistolShootEnemy", 0, duration2 + 0.01f);
    engine::Ref<AnimatedTutorialController> self(this);
    if (AnimationManager* scheduler = RootManager::animManager.get()) {
        scheduler->CallAfter(
            [self] {
                if (self) self->cantSkip = false;
            },
            nonSkippableDuration);
    } else {
        cantSkip = false;
    }
}

void AnimatedTutorialController::FireCopyOf(engine::SceneObject& original, engine::Vec3 direction,
                                            float distance,
                                            std::vector<engine::Ref<engine::SceneObject>>& copies) {
    engine::Tweens& tweens = engine::Tweens::Of(engine());
    engine::SceneObject* copy = nullptr;
    for (const auto& spare : copies) {
        // A copy is free once its flight (and its fade, which lasts as long) has ended.
        if (spare && !tweens.IsTweeningTarget(spare->GetComponent<engine::RectTransform>()) &&
            !tweens.IsTweeningTarget(spare->GetComponent<engine::Graphic>())) {
            copy = spare.get();
            break;
        }
    }
    if (!copy) {
        copy = engine::Instantiate(original, &object());
        copies.emplace_back(copy);
    }
    copy->transform().SetRotation(original.transform().rotation());
    copy->transform().SetLocalScale(original.transform().localScale() * 0.3f);
    PlaceAtWorldPoint(*copy, original.transform().position());
    // The flight is along the bullet's own axis as it lies in the overlay.
    engine::Vec3 local = object().transform().InverseTransformDirection(direction);
    engine::Vec2 flat(local.x, local.y);
    if (glm::length(flat) < 1e-6f) return;
    MoveUiBy(*copy, glm::normalize(flat) * distance, BULLET_FLIGHT).SetEase(Ease::Linear);
    // The bullet under the gun only marks the muzzle; its copies are what fly.
    if (auto* g = copy->GetComponent<engine::Graphic>()) {
        g->SetAlpha(1);
        engine::FadeTo(*g, 0, BULLET_FLIGHT).SetEase(Ease::Linear);
    }
}

engine::Tween& AnimatedTutorialController::JumpPistol(engine::Vec2 delta, float height, float time) {
    engine::SceneObject& gun = *pistol;
    auto* rect = gun.GetComponent<engine::RectTransform>();
    if (!rect)
        return engine::JumpTo(gun, gun.transform().localPosition() + engine::Vec3(delta, 0), height, 1, time,
                              true);
    jumpDelta_ = delta;
    jumpHeight_ = height;
    // The hop is written into the anchored position, which the layout reads (the start is taken when the
    // hop starts, so it follows on from the last one).
    return engine::Tweens::Of(engine())
        .To<float>(
            [this, rect] {
                jumpStart_ = rect->anchoredPosition;
                return 0.0f;
            },
            [this, rect](float t) {
                rect->anchoredPosition =
                    jumpStart_ + jumpDelta_ * t + engine::Vec2(0, 4 * jumpHeight_ * t * (1 - t));
            },
            1.0f, time)
        .SetTarget(rect);
}

void AnimatedTutorialController::PistolShoot() {
    if (bullet) FireCopyOf(*bullet, -bullet->transform().right(), 100, bulletCopies_);
    const float side = direction ? 1.0f : -1.0f;
    if (block) MoveUiBy(*block, {180 * side, 0}, duration).SetEase(Ease::OutSine);
    if (pistol) {
        Recoil(*pistol, duration / 6);
        // The shot throws the gun over the block, turning as it flies.
        JumpPistol({-180 * side, 0}, 50, duration).SetEase(Ease::OutSine);
        engine::RotateBy(*pistol, {0, 0, 225 * side}, duration).SetEase(Ease::OutSine);
    }
    Tap(finger.get(), duration / 10, Ease::OutSine);
    Flash(glow.get());
    direction = !direction;
}

void AnimatedTutorialController::PistolShootEnemy() {
    if (bullet2) FireCopyOf(*bullet2, bullet2->transform().up(), 150, bullet2Copies_);
    // Each movement and its way back are two tweens, the second waiting for the first (relative tweens
    // read their start when they start, so the second leaves from where the first ended).
    if (shootpistol) {
        engine::SceneObject& gun = *shootpistol;
        Recoil(gun, duration2 / 6);
        const float kick = duration2 / 10;
        MoveUiBy(gun, {-30, 0}, kick);
        MoveUiBy(gun, {30, 0}, kick).SetDelay(kick);
        const float tilt = duration2 * 0.125f;
        engine::RotateBy(gun, {0, 0, -15}, tilt);
        engine::RotateBy(gun, {0, 0, 15}, tilt).SetDelay(tilt);
    }
    if (shootenemy) {
        const float flinch = duration2 * 0.125f;
        engine::RotateBy(*shootenemy, {0, 0, -4}, flinch).SetDelay(0.2f);
        engine::RotateBy(*shootenemy, {0, 0, 4}, flinch).SetDelay(0.2f + flinch);
    }
    Tap(shootfinger.get(), duration2 / 10, Ease::OutQuart);
    Flash(shootglow.get());
}

void AnimatedTutorialController::CloseTutorial() {
    if (cantSkip) return;
    CancelInvoke("PistolShoot");
    CancelInvoke("PistolShootEnemy");
    engine().Destroy(&object());
    if (startLevelOnClose)
        if (GameplayManager* gm = RootManager::gameplayManager.get()) gm->StartGame();
}

}  // namespace game
