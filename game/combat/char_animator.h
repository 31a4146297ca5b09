#pragma once
// CharAnimator: the one door through which the game changes a character's animation. It maps each
// AnimationType to a parameter of the character's animation controller and decides how to set it:
// a trigger that is already the current animation is not fired again (a patrol asks for Run every
// physics step), a state animation is written on every request, and a state's bool is left as it is
// when a trigger follows it.
#include <map>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/combat/animation_model.h"
#include "game/combat/animation_type.h"

namespace engine {
class Animator;
}

namespace game {

class CharAnimator : public engine::Component {
public:
    // The controller on this object, else the first one below it.
    engine::Ref<engine::Animator> animator;
    AnimationType currentAnimationType = AnimationType::Idle;
    std::map<AnimationType, AnimationModel> animations;

    // Finds the animator and registers the animations; the death and dance variants are drawn here,
    // once per character, death first.
    void Awake() override;

    // Callers pass level -1, active true, interrupt false and isRandomized false.
    void SetAnimation(AnimationType animationType, int level = -1, bool active = true, bool interrupt = false,
                      bool isRandomized = false);
    void RegisterAnimation(AnimationType animationType, AnimationModel model);

    // How many death and dance variants the controllers have ("Death1".."Death4", "Dance1".."Dance4").
    static constexpr int VARIANT_COUNT = 4;
};

}  // namespace game
