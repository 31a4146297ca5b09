#pragma once
// AnimationModel: how one AnimationType reaches the animation controller: the parameter (or state)
// name and whether it is a lasting state (a bool, or an int when a level is given) or a trigger.
#include <string>
#include <utility>

namespace game {

class AnimationModel {
public:
    AnimationModel(std::string animName, bool isState, bool isNoninterruptable,
                   bool shouldResetWhenTriggeredAgain)
        : isNoninterruptable(isNoninterruptable),
          shouldResetWhenTriggeredAgain(shouldResetWhenTriggeredAgain),
          animName_(std::move(animName)),
          isState_(isState) {}

    const std::string& animName() const { return animName_; }
    bool isState() const { return isState_; }

    // While this animation is the current one, requests without `interrupt` are refused.
    bool isNoninterruptable = false;
    // A trigger that may be fired again while it is the current animation.
    bool shouldResetWhenTriggeredAgain = false;

private:
    std::string animName_;
    bool isState_ = false;
};

}  // namespace game
