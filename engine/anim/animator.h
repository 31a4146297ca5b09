#pragma once
// Animator: runs an AnimatorController on its object. Parameters are set by name; the Animation
// service advances the current state on game time after the components' Update, fires the clip's
// events (methods called by name on the components of this object), takes at most one transition
// and poses the animated descendants. Rules in engine/anim/README.md.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Animator : public Component {
public:
    // ---- Fields (set by templates before Awake)
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;  // multiplies every state's speed; negative counts as 0

    // Replaces the controller: parameters take their defaults and the default state starts.
    void SetController(std::shared_ptr<const AnimatorController> newController);

    // ---- Parameters by name. Unknown names or a wrong type log a warning (once per name) and do nothing.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;  // still set, not yet consumed
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // ---- States
    // Jumps to `state` at `normalizedTime` (0 = start, 1 = end; clamped below at 0). Unknown: warning.
    void Play(std::string_view state, float normalizedTime = 0);
    // Empty when there is no controller.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view state) const {
        return !currentStateName().empty() && currentStateName() == state;
    }
    // Time in the current state over its length; grows past 1 (loops count whole cycles).
    float normalizedTime() const;
    float currentStateLength() const;

    // Advances by `deltaTime` game seconds. The Animation service calls this once per frame.
    void Tick(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Binding {
        const ClipTrack* track;
        Ref<SceneObject> target;
    };
    struct ClipBindings {
        std::vector<Binding> bindings;
        bool complete = false;  // every path found
    };

    bool EnsureStarted();
    int Parameter(std::string_view name, ParameterType type, const char* what) const;
    void Enter(int state, float normalizedTime);
    void FireEvents(double from, double to);
    void FireEvent(const ClipEvent& e);
    bool TryTransitions(bool wrapped);
    bool ConditionsHold(const AnimatorTransition& t, bool wrapped) const;
    void ApplyPose();
    ClipBindings& BindingsFor(const AnimationClip& clip);
    void WarnOnce(const std::string& message) const;

    std::shared_ptr<const AnimatorController> running_;  // the controller the values below belong to
    std::vector<int> values_;                            // one per parameter
    int state_ = -1;
    double stateTime_ = 0;     // seconds of clip time in the current state
    unsigned generation_ = 0;  // grows with every state change, so events can see one
    std::map<const AnimationClip*, ClipBindings> bindings_;
    mutable std::vector<std::string> warned_;
    // Events no component handled, already warned about (checked before a message is made: an event a
    // clip fires every cycle must not build a string each time).
    std::vector<std::string> unhandledEvents_;
};

}  // namespace engine
