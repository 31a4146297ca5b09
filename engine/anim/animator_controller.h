#pragma once
// AnimatorController: the state machine an Animator runs — named parameters (trigger, bool, int),
// states each playing a clip, and transitions on parameter conditions, with an optional exit time.
// One layer. Loaded from JSON (format and rules in engine/anim/README.md); immutable and shared.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/animation_clip.h"

namespace engine {

enum class ParameterType { Trigger, Bool, Int };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Trigger;
    int defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class ConditionMode { If, IfNot, Equals, NotEquals, Greater, Less };

struct TransitionCondition {
    int parameter = 0;  // index into parameters
    ConditionMode mode = ConditionMode::If;
    int value = 0;  // int comparisons only
};

struct AnimatorTransition {
    static constexpr int ANY_STATE = -1;
    int from = ANY_STATE;  // state index, or ANY_STATE
    int to = 0;
    std::vector<TransitionCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 0;                // normalised time of the source state
    float offset = 0;                  // normalised time the target state starts at
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null: an empty state one second long
    float speed = 1;
    // Parameters put back to their defaults when the state is entered (a bool that starts the state
    // can then start it again: an attack entered on a bool plays once per request).
    std::vector<int> resetOnEnter;
    float length() const { return clip ? clip->length : 1.0f; }
    bool loop() const { return clip && clip->loop; }
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    // -1 when absent.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    // Transition indices in file order: from any state, and from each state.
    const std::vector<int>& anyStateTransitions() const { return anyState_; }
    const std::vector<int>& TransitionsFrom(int state) const {
        return outgoing_[static_cast<std::size_t>(state)];
    }

    // Loads a clip named by resource path in a state's "clip"; throws (any exception) when it cannot.
    using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(const std::string& path)>;

    // Throws AnimFormatError naming `source` and the place in the JSON. Clips given by path go through
    // `resolveClip`; without one, only inline clips are accepted.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json, const std::string& source,
                                                        const ClipResolver& resolveClip = {});
    static std::shared_ptr<AnimatorController> Parse(std::string_view text, const std::string& source,
                                                     const ClipResolver& resolveClip = {});
    // As Parse, but logs the error and returns null instead of throwing.
    static std::shared_ptr<AnimatorController> TryParse(std::string_view text, const std::string& source,
                                                        const ClipResolver& resolveClip = {});

    // Fills the lookup tables after the lists change (FromJson calls it).
    void Index();

private:
    std::map<std::string, int, std::less<>> parameterIndex_;
    std::map<std::string, int, std::less<>> stateIndex_;
    std::vector<int> anyState_;
    std::vector<std::vector<int>> outgoing_;
};

}  // namespace engine
