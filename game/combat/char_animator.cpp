/*
 * Turns requests for an animation type into calls on the engine's animator. Awake fills the map
 * from types to animation models; SetAnimation looks up the requested and the current model there,
 * drops the request or records it as current, and then writes a bool, an integer or a trigger, or
 * plays the animation directly.
 */
#include "game/combat/char_animator.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/assets/registry.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"

namespace game {

void CharAnimator::Awake() {
    animator = GetComponentInChildren<engine::Animator>(true);
    RegisterAnimation(AnimationType::Injured, AnimationModel("Injured", false, false, false));
    RegisterAnimation(AnimationType::Win, AnimationModel("Win", false, false, false));
    RegisterAnimation(AnimationType::Block, AnimationModel("Block", true, false, false));
    RegisterAnimation(AnimationType::Hook, AnimationModel("Hook", true, false, false));
    RegisterAnimation(AnimationType::Idle, AnimationModel("Idle", false, false, false));
    RegisterAnimation(AnimationType::Run, AnimationModel("Running", false, false, false));
    // The upper bound is exclusive, so this draws 1 to 4.
    const int death = engine::Random::Range(1, VARIANT_COUNT + 1);
    RegisterAnimation(AnimationType::Death,
                      AnimationModel("Death" + std::to_string(death), false, false, false));
    const int dance = engine::Random::Range(1, VARIANT_COUNT + 1);
    RegisterAnimation(AnimationType::Dance,
                      AnimationModel("Dance" + std::to_string(dance), false, false, false));
}

void CharAnimator::RegisterAnimation(AnimationType animationType, AnimationModel model) {
    // A second registration of a type replaces the first.
    animations.insert_or_assign(animationType, std::move(model));
}

void CharAnimator::SetAnimation(AnimationType animationType, int level, bool active, bool interrupt,
                                bool isRandomized) {
    engine::Animator* anim = animator.get();
    if (!anim) return;
    auto next = animations.find(animationType);
    if (next == animations.end()) return;
    auto current = animations.find(currentAnimationType);
    // A noninterruptable current animation also refuses a request for itself, unless interrupt is
    // set.
    if (current != animations.end() && current->second.isNoninterruptable && !interrupt) return;

    const AnimationModel& n = next->second;
    if (current != animations.end() && !current->second.isState() && !n.isState()) {
        if (animationType == currentAnimationType && !n.shouldResetWhenTriggeredAgain) return;
        // A trigger not yet consumed would stay set and could fire after the new one.
        anim->ResetTrigger(current->second.animName());
    }
    currentAnimationType = animationType;
    if (n.isState()) {
        // A level of -1 selects the bool; any other level is written as an integer, and active is
        // then ignored.
        if (level == -1)
            anim->SetBool(n.animName(), active);
        else
            anim->SetInteger(n.animName(), level);
    } else if (isRandomized) {
        // Starts at a random point, so characters given the same animation together need not move
        // in step.
        anim->Play(n.animName(), engine::Random::Range(0.0f, 1.0f));
    } else {
        anim->SetTrigger(n.animName());
    }
}

}  // namespace game

RECOIL_COMPONENT(game::CharAnimator, "CharAnimator", t) {
    (void)t;
}
