/*
 * Plays one state of a controller at a time: Tick advances stateTime_, fires the clip events
 * passed on the way, tries one transition and writes the pose. The values, state and bindings
 * belong to running_, and EnsureStarted rebuilds them when the public controller field has come to
 * differ from it, so entry points call it before they touch them. Event handlers may call back
 * into this object, so generation_ is compared around them to notice a state change.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {

const char* TypeWord(ParameterType t) {
    switch (t) {
        case ParameterType::Trigger:
            return "trigger";
        case ParameterType::Bool:
            return "bool";
        case ParameterType::Int:
            return "int";
    }
    return "?";
}

// currentStateName returns a reference, so its empty answer must be a string that outlives the
// call.
const std::string kNoState;

// Whole loop cycles a single step may fire events for; a longer step skips the middle ones.
constexpr long long MAX_EVENT_CYCLES_PER_STEP = 64;

}  // namespace

// ---------------------------------------------------------------- lifecycle

void Animator::Awake() {
    EnsureStarted();
}

void Animator::OnEnable() {
    engine().Get<Animation>().Add(this);
}

void Animator::OnDisable() {
    // Looks the service up instead of using Get, which adds it on first use; without a service
    // there is no list to leave.
    if (auto* service = engine().FindService<Animation>()) service->Remove(this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> newController) {
    controller = std::move(newController);
    // Passing the controller that is already running changes nothing: the state, its time and the
    // parameter values stay as they are.
    EnsureStarted();
}

bool Animator::EnsureStarted() {
    if (running_ == controller) return running_ != nullptr;
    running_ = controller;
    // The keys are clip addresses and the bindings point into clip tracks, so both could dangle
    // once the old controller is released.
    bindings_.clear();
    values_.clear();
    // Stays -1 for a null controller or one without states; Tick and the state getters test for
    // that before they index the states.
    state_ = -1;
    stateTime_ = 0;
    // Counts as a change even when no new state starts, so that a Tick in progress notices a
    // controller swapped for null.
    ++generation_;
    if (!running_ || running_->states.empty()) return false;
    for (const AnimatorParameter& p : running_->parameters) values_.push_back(p.defaultValue);
    // A default outside the list is clamped: with 3 states, 7 starts state 2 and -1 starts state
    // 0. The values must be filled by now, because Enter writes the resetOnEnter ones.
    Enter(std::clamp(running_->defaultState, 0, static_cast<int>(running_->states.size()) - 1), 0);
    return true;
}

void Animator::WarnOnce(const std::string& message) const {
    // Compares the whole text, so one name can be warned about again for a different reason. The
    // list survives a change of controller.
    if (std::find(warned_.begin(), warned_.end(), message) != warned_.end()) return;
    warned_.push_back(message);
    Log::Warning("Animator on \"" + name() + "\": " + message);
}

// ---------------------------------------------------------------- parameters

int Animator::Parameter(std::string_view paramName, ParameterType type, const char* what) const {
    // The getters are const, yet a controller assigned straight to the field has to take effect
    // before a name is looked up, hence the cast. The index returned fits both parameters and
    // values_.
    if (!const_cast<Animator*>(this)->EnsureStarted()) {
        WarnOnce(std::string(what) + " \"" + std::string(paramName) + "\" without a controller");
        return -1;
    }
    int i = running_->FindParameter(paramName);
    if (i < 0) {
        WarnOnce("no parameter \"" + std::string(paramName) + "\"");
        return -1;
    }
    ParameterType actual = running_->parameters[static_cast<std::size_t>(i)].type;
    if (actual != type) {
        WarnOnce("parameter \"" + std::string(paramName) + "\" is a " + TypeWord(actual) + ", not a " +
                 TypeWord(type));
        return -1;
    }
    return i;
}

void Animator::SetTrigger(std::string_view n) {
    int i = Parameter(n, ParameterType::Trigger, "SetTrigger");
    // Stays set until a chosen transition with this trigger in its conditions clears it, or a
    // reset does. Setting it twice before that counts once.
    if (i >= 0) values_[static_cast<std::size_t>(i)] = 1;
}
void Animator::ResetTrigger(std::string_view n) {
    int i = Parameter(n, ParameterType::Trigger, "ResetTrigger");
    if (i >= 0) values_[static_cast<std::size_t>(i)] = 0;
}
bool Animator::GetTrigger(std::string_view n) const {
    int i = Parameter(n, ParameterType::Trigger, "GetTrigger");
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}
void Animator::SetBool(std::string_view n, bool value) {
    int i = Parameter(n, ParameterType::Bool, "SetBool");
    if (i >= 0) values_[static_cast<std::size_t>(i)] = value ? 1 : 0;
}
bool Animator::GetBool(std::string_view n) const {
    int i = Parameter(n, ParameterType::Bool, "GetBool");
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}
void Animator::SetInteger(std::string_view n, int value) {
    int i = Parameter(n, ParameterType::Int, "SetInteger");
    if (i >= 0) values_[static_cast<std::size_t>(i)] = value;
}
int Animator::GetInteger(std::string_view n) const {
    int i = Parameter(n, ParameterType::Int, "GetInteger");
    return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0;
}
bool Animator::HasParameter(std::string_view n) const {
    // Unlike the getters, an unknown name logs nothing here, so this suits probing for optional
    // parameters.
    return const_cast<Animator*>(this)->EnsureStarted() && running_->FindParameter(n) >= 0;
}

// ---------------------------------------------------------------- states

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!EnsureStarted()) {
        WarnOnce("Play \"" + std::string(stateName) + "\" without a controller");
        return;
    }
    int s = running_->FindState(stateName);
    if (s < 0) {
        WarnOnce("no state \"" + std::string(stateName) + "\"");
        return;
    }
    // Playing the current state restarts it, and that counts as a state change too.
    Enter(s, normalizedTime);
}

const std::string& Animator::currentStateName() const {
    if (!const_cast<Animator*>(this)->EnsureStarted() || state_ < 0) return kNoState;
    return running_->states[static_cast<std::size_t>(state_)].name;
}

float Animator::currentStateLength() const {
    if (!const_cast<Animator*>(this)->EnsureStarted() || state_ < 0) return 0;
    return running_->states[static_cast<std::size_t>(state_)].length();
}

float Animator::normalizedTime() const {
    float length = currentStateLength();
    return length > 0 ? static_cast<float>(stateTime_ / length) : 0;
}

void Animator::Enter(int state, float normalizedTime) {
    state_ = state;
    const AnimatorState& s = running_->states[static_cast<std::size_t>(state)];
    // NaN, infinity and negative values start the state at 0. Values above 1 are kept: in a
    // looping state 1.5 means halfway through the second cycle.
    float nt = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
    stateTime_ = static_cast<double>(nt) * s.length();
    // Grows even when the same state is entered again, which comparing state_ alone would miss.
    ++generation_;
    for (int p : s.resetOnEnter)
        values_[static_cast<std::size_t>(p)] = running_->parameters[static_cast<std::size_t>(p)].defaultValue;
    if (s.clip) BindingsFor(*s.clip);  // resolve paths now, not in the per-frame pose
}

Animator::ClipBindings& Animator::BindingsFor(const AnimationClip& clip) {
    ClipBindings& cb = bindings_[&clip];
    // Cached bindings are reused unless a path was missing last time or a target has since gone.
    // The retry happens on entering a state, so a child added while its clip plays is picked up at
    // the next entry.
    bool stale = !cb.complete || cb.bindings.size() != clip.tracks.size();
    for (const Binding& b : cb.bindings) stale = stale || !b.target;
    if (!stale) return cb;
    cb.bindings.clear();
    cb.complete = true;
    for (const ClipTrack& track : clip.tracks) {
        SceneObject* target = track.path.empty() ? &object() : object().Find(track.path);
        if (!target) {
            cb.complete = false;
            WarnOnce("clip \"" + clip.name + "\" animates \"" + track.path +
                     "\", which is not below this object");
        }
        // A missing target is stored as null to keep one binding per track, which the size test
        // above relies on; ApplyPose skips it.
        cb.bindings.push_back(Binding{&track, Ref<SceneObject>(target)});
    }
    return cb;
}

// ---------------------------------------------------------------- stepping

void Animator::Tick(float deltaTime) {
    if (!EnsureStarted() || state_ < 0) return;
    std::shared_ptr<const AnimatorController> keep = running_;  // an event may swap the controller
    const AnimatorState& s = keep->states[static_cast<std::size_t>(state_)];
    // The factors multiply: 0.1 seconds at animator speed 2 and state speed 0.5 advance the state
    // by 0.1.
    double step = static_cast<double>(deltaTime) * std::max(0.0f, speed) * s.speed;
    bool wrapped = false;
    // A step of zero fires no events, but transitions are still tried and the pose is still
    // written, so a trigger works on a stopped animator.
    if (step > 0) {
        double from = stateTime_;
        stateTime_ += step;
        double length = s.length();
        // True when the step crosses a cycle boundary: with length 2, going from 1.9 to 2.1
        // changes the cycle from 0 to 1.
        if (s.loop()) wrapped = std::floor(from / length) != std::floor(stateTime_ / length);
        unsigned generation = generation_;
        if (s.clip) FireEvents(from, stateTime_);
        if (generation != generation_ || !isActiveAndEnabled() || destroyed()) {
            // An event changed the state (or switched us off): the new state starts next frame.
            if (generation != generation_ && running_ && state_ >= 0) ApplyPose();
            return;
        }
    }
    // Runs after the events, so a parameter set by an event can cause a transition in the same
    // step. The pose then shows the new state at its offset.
    TryTransitions(wrapped);
    ApplyPose();
}

void Animator::FireEvents(double from, double to) {
    const AnimationClip& clip = *running_->states[static_cast<std::size_t>(state_)].clip;
    if (clip.events.empty()) return;
    // A handler may replace the controller, and clip and its event list must stay alive while the
    // loops below use them.
    std::shared_ptr<const AnimatorController> keep = running_;
    unsigned generation = generation_;
    auto stillHere = [&] { return generation == generation_ && isActiveAndEnabled() && !destroyed(); };
    if (!clip.loop) {
        for (const ClipEvent& e : clip.events) {
            // The range includes from and excludes to, so an event on the border of two steps
            // fires once, in the later one. Time keeps growing past the end, which lets an event
            // at the very end fire as well.
            if (e.time >= from && e.time < to) {
                FireEvent(e);
                if (!stillHere()) return;
            }
        }
        return;
    }
    double length = clip.length;
    long long first = static_cast<long long>(std::floor(from / length));
    long long last = static_cast<long long>(std::floor(to / length));
    // Drops the earliest cycles of a long step: one spanning cycles 0 to 100 fires events for 36
    // to 100.
    first = std::max(first, last - MAX_EVENT_CYCLES_PER_STEP);
    for (long long k = first; k <= last; ++k) {
        // With length 2, events at 0.5 and 2, and a step from 1.5 to 2.6, cycle 0 covers 1.5 to 2
        // and fires the event at 2 because the end was reached; cycle 1 covers 0 to 0.6 and fires
        // the one at 0.5.
        double base = static_cast<double>(k) * length;
        double lo = std::max(from, base) - base;
        double hi = std::min(to, base + length) - base;
        bool reachedEnd = to >= base + length;  // the end of this cycle was reached: events at `length` fire
        for (const ClipEvent& e : clip.events) {
            if (e.time >= lo && (e.time < hi || (reachedEnd && e.time >= length))) {
                FireEvent(e);
                // The remaining events belong to a state that has been left or an animator that
                // was switched off, so they are dropped.
                if (!stillHere()) return;
            }
        }
    }
}

void Animator::FireEvent(const ClipEvent& e) {
    bool handled = false;
    const auto& components = object().components();
    std::size_t count = components.size();  // receivers added by an event wait for the next one
    // Every component with the method gets the event, not just the first. The size is read again
    // each time in case a handler shortens the list.
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->destroyed() || !c->HasMethod(e.method)) continue;
        handled = true;
        c->CallMethod(e.method, e.arg);
    }
    if (handled ||
        std::find(unhandledEvents_.begin(), unhandledEvents_.end(), e.method) != unhandledEvents_.end())
        return;
    unhandledEvents_.push_back(e.method);
    WarnOnce("no component handles the animation event \"" + e.method + "\"");
}

bool Animator::ConditionsHold(const AnimatorTransition& t, bool wrapped) const {
    if (t.hasExitTime) {
        const AnimatorState& s = running_->states[static_cast<std::size_t>(state_)];
        double nt = stateTime_ / s.length();
        bool reached;
        // Below 1, the exit time of a looping state is tested within each cycle. With exit time
        // 0.9, a step from 0.85 to 1.05 leaves a fraction of 0.05, and wrapped is what reports
        // that 0.9 was passed. From 1 up it counts total cycles, so 2.5 waits for two and a half.
        if (s.loop() && t.exitTime < 1) {
            reached = wrapped || nt - std::floor(nt) >= t.exitTime;
        } else {
            reached = nt >= t.exitTime;
        }
        if (!reached) return false;
    }
    // All conditions must hold. An empty list passes, leaving the decision to the exit time.
    for (const TransitionCondition& c : t.conditions) {
        int v = values_[static_cast<std::size_t>(c.parameter)];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v != 0;
                break;
            case ConditionMode::IfNot:
                ok = v == 0;
                break;
            case ConditionMode::Equals:
                ok = v == c.value;
                break;
            case ConditionMode::NotEquals:
                ok = v != c.value;
                break;
            case ConditionMode::Greater:
                ok = v > c.value;
                break;
            case ConditionMode::Less:
                ok = v < c.value;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::TryTransitions(bool wrapped) {
    const AnimatorTransition* chosen = nullptr;
    // Transitions from any state come before those of the current state, and within each list the
    // first that holds wins.
    for (int i : running_->anyStateTransitions()) {
        const AnimatorTransition& t = running_->transitions[static_cast<std::size_t>(i)];
        // Otherwise a transition whose condition stays true would restart its own target on each
        // step.
        if (t.to == state_ && !t.canTransitionToSelf) continue;
        if (ConditionsHold(t, wrapped)) {
            chosen = &t;
            break;
        }
    }
    if (!chosen) {
        for (int i : running_->TransitionsFrom(state_)) {
            const AnimatorTransition& t = running_->transitions[static_cast<std::size_t>(i)];
            if (ConditionsHold(t, wrapped)) {
                chosen = &t;
                break;
            }
        }
    }
    if (!chosen) return false;
    // Consumes the triggers of the chosen transition alone; others stay set for a later step.
    // Enter follows, so its resetOnEnter defaults have the last word.
    for (const TransitionCondition& c : chosen->conditions) {
        if (running_->parameters[static_cast<std::size_t>(c.parameter)].type == ParameterType::Trigger) {
            values_[static_cast<std::size_t>(c.parameter)] = 0;
        }
    }
    Enter(chosen->to, chosen->offset);
    return true;
}

void Animator::ApplyPose() {
    const AnimatorState& s = running_->states[static_cast<std::size_t>(state_)];
    if (!s.clip || s.clip->tracks.empty()) return;
    const AnimationClip& clip = *s.clip;
    double length = clip.length;
    // At 5 seconds a looping clip of length 2 is sampled at 1, while a non-looping one holds its
    // end. A loop standing exactly at its length samples time 0, not the last key.
    double t = clip.loop ? std::fmod(stateTime_, length) : std::min(stateTime_, length);
    auto found = bindings_.find(&clip);
    // Enter made the bindings, so no paths are searched here.
    if (found == bindings_.end()) return;
    for (const Binding& b : found->second.bindings) {
        SceneObject* target = b.target.get();
        if (!target) continue;
        Vec3 v = b.track->Sample(static_cast<float>(t));
        Transform& tr = target->transform();
        switch (b.track->property) {
            case ClipProperty::Position:
                tr.SetLocalPosition(v);
                break;
            case ClipProperty::Rotation:
                // The angles are blended before the conversion, so keys of 350 and 10 degrees turn
                // the long way, through 180.
                tr.SetLocalRotation(EulerToQuat(v));
                break;
            case ClipProperty::Scale:
                tr.SetLocalScale(v);
                break;
        }
    }
}

}  // namespace engine
