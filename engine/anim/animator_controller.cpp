/*
 * Builds a controller from JSON, turning names into indices so the animator needs no string
 * lookups while stepping. The order matters: parameters and states are read first, Index makes
 * them findable, then resets, the default state and transitions are resolved by name, and a second
 * Index files the transitions by source state. Later changes to the vectors stay invisible to the
 * name lookups until Index runs again. The first fault ends the parse with an exception naming its
 * place.
 */
#include "engine/anim/animator_controller.h"

#include "engine/anim/json_read.h"
#include "engine/core/log.h"

namespace engine {

int AnimatorController::FindParameter(std::string_view n) const {
    auto it = parameterIndex_.find(n);
    // The result is a position in parameters and equally in the animator's values_, which is
    // filled in the same order; -1 means unknown.
    return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindState(std::string_view n) const {
    auto it = stateIndex_.find(n);
    return it == stateIndex_.end() ? -1 : it->second;
}

// Clears the old tables before filling them, so it can be run repeatedly without doubling entries.
void AnimatorController::Index() {
    parameterIndex_.clear();
    stateIndex_.clear();
    for (std::size_t i = 0; i < parameters.size(); ++i)
        parameterIndex_.emplace(parameters[i].name, static_cast<int>(i));
    for (std::size_t i = 0; i < states.size(); ++i) stateIndex_.emplace(states[i].name, static_cast<int>(i));
    anyState_.clear();
    // Gives each state a list, even an empty one, so that a state's index can be used on it
    // directly.
    outgoing_.assign(states.size(), {});
    // Indices are appended in ascending order, which makes the order of transitions their
    // priority: the animator takes the first one that holds.
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        if (t.from == AnimatorTransition::ANY_STATE) {
            anyState_.push_back(static_cast<int>(i));
        } else if (t.from >= 0 && static_cast<std::size_t>(t.from) < states.size()) {
            // A source that is neither ANY_STATE nor an existing state is filed nowhere, so such a
            // transition is not tried.
            outgoing_[static_cast<std::size_t>(t.from)].push_back(static_cast<int>(i));
        }
    }
}

namespace {

ParameterType ParseParameterType(const animjson::Reader& r, const nlohmann::json& j,
                                 const std::string& path) {
    std::string s = r.String(j, path);
    if (s == "trigger") return ParameterType::Trigger;
    if (s == "bool") return ParameterType::Bool;
    if (s == "int") return ParameterType::Int;
    r.Fail(path, "unknown parameter type \"" + s + "\" (trigger, bool or int)");
}

ConditionMode ParseMode(const animjson::Reader& r, const nlohmann::json& j, const std::string& path) {
    std::string s = r.String(j, path);
    if (s == "if") return ConditionMode::If;
    if (s == "ifNot") return ConditionMode::IfNot;
    if (s == "equals") return ConditionMode::Equals;
    if (s == "notEquals") return ConditionMode::NotEquals;
    if (s == "greater") return ConditionMode::Greater;
    if (s == "less") return ConditionMode::Less;
    r.Fail(path, "unknown condition mode \"" + s + "\"");
}

int StateByName(const animjson::Reader& r, const AnimatorController& c, const std::string& name,
                const std::string& path) {
    // Needs Index to have run since the states were added; before that, every name would be
    // reported as missing.
    int i = c.FindState(name);
    if (i < 0) r.Fail(path, "no state named \"" + name + "\"");
    return i;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json,
                                                                 const std::string& source,
                                                                 const ClipResolver& resolveClip) {
    animjson::Reader r{source};
    const nlohmann::json& obj = r.Object(json, "");
    // The type is tested before the text is read, so a kind that is not a string gives the same
    // error as a wrong one.
    if (auto* k = r.Find(obj, "kind"); k && (!k->is_string() || k->get<std::string>() != "animcontroller")) {
        r.Fail("kind", "expected \"animcontroller\"");
    }
    auto c = std::make_shared<AnimatorController>();
    c->name = source;

    if (auto* params = r.Find(obj, "parameters")) {
        r.Array(*params, "parameters");
        for (std::size_t i = 0; i < params->size(); ++i) {
            std::string pp = r.Index("parameters", i);
            const nlohmann::json& p = r.Object((*params)[i], pp);
            AnimatorParameter param;
            param.name = r.String(r.Require(p, "name", pp), r.Join(pp, "name"));
            if (param.name.empty()) r.Fail(r.Join(pp, "name"), "must not be empty");
            param.type = ParseParameterType(r, r.Require(p, "type", pp), r.Join(pp, "type"));
            if (auto* d = r.Find(p, "default")) {
                std::string dp = r.Join(pp, "default");
                // All types share one int: true is stored as 1 and false as 0. A trigger with
                // default true therefore starts out set.
                param.defaultValue =
                    param.type == ParameterType::Int ? r.Integer(*d, dp) : (r.Bool(*d, dp) ? 1 : 0);
            }
            // Compares against the parameters read so far, since the name index is not built yet.
            // A duplicate would leave one of the two out of reach by name.
            for (const AnimatorParameter& other : c->parameters) {
                if (other.name == param.name)
                    r.Fail(r.Join(pp, "name"), "duplicate parameter \"" + param.name + "\"");
            }
            c->parameters.push_back(std::move(param));
        }
    }

    const nlohmann::json& states = r.Array(r.Require(obj, "states", ""), "states");
    if (states.empty()) r.Fail("states", "a controller needs at least one state");
    for (std::size_t i = 0; i < states.size(); ++i) {
        std::string sp = r.Index("states", i);
        const nlohmann::json& s = r.Object(states[i], sp);
        AnimatorState state;
        state.name = r.String(r.Require(s, "name", sp), r.Join(sp, "name"));
        if (state.name.empty()) r.Fail(r.Join(sp, "name"), "must not be empty");
        for (const AnimatorState& other : c->states) {
            if (other.name == state.name)
                r.Fail(r.Join(sp, "name"), "duplicate state \"" + state.name + "\"");
        }
        if (auto* sp2 = r.Find(s, "speed")) {
            state.speed = r.Number(*sp2, r.Join(sp, "speed"));
            // Zero is allowed: time then stands still in the state, which can still be left
            // through its conditions.
            if (state.speed < 0) r.Fail(r.Join(sp, "speed"), "must not be negative");
        }
        if (auto* clip = r.Find(s, "clip")) {
            std::string cp = r.Join(sp, "clip");
            if (clip->is_object()) {
                // Passing cp on makes an error inside the clip name its full place in the
                // controller, starting from the state.
                auto inlineClip = AnimationClip::FromJson(*clip, source, cp);
                // Without a name of its own the clip would carry the source of the whole
                // controller; the state's name tells several inline clips apart in warnings.
                if (!clip->contains("name")) inlineClip->name = state.name;
                state.clip = std::move(inlineClip);
            } else if (clip->is_string()) {
                std::string path = clip->get<std::string>();
                if (!resolveClip)
                    r.Fail(cp, "clip \"" + path + "\" given by path, but no clip loader is set");
                // Whatever standard exception the loader throws is reported as a fault at this
                // place in the controller. TryParse catches AnimFormatError alone, so others would
                // otherwise escape it.
                try {
                    state.clip = resolveClip(path);
                } catch (const std::exception& e) {
                    r.Fail(cp, "clip \"" + path + "\" did not load: " + e.what());
                }
                // A loader may also signal failure by returning null, which must not pass for a
                // state that has no clip.
                if (!state.clip) r.Fail(cp, "clip \"" + path + "\" did not load");
            } else if (!clip->is_null()) {
                // An explicit null is accepted and leaves the state without a clip.
                r.Fail(cp, "expected a clip path or an inline clip");
            }
        }
        c->states.push_back(std::move(state));
    }
    // The name lookups below depend on this call. The transitions are still empty, so it files
    // none yet.
    c->Index();

    // Parameters are known now; states may name them.
    for (std::size_t i = 0; i < states.size(); ++i) {
        std::string sp = r.Index("states", i);
        // The first loop proved that each element is an object and added one state for it, so i
        // fits both lists.
        const nlohmann::json* resets = r.Find(states[i], "resetOnEnter");
        if (!resets) continue;
        std::string rp = r.Join(sp, "resetOnEnter");
        r.Array(*resets, rp);
        for (std::size_t k = 0; k < resets->size(); ++k) {
            std::string kp = r.Index(rp, k);
            std::string pname = r.String((*resets)[k], kp);
            int index = c->FindParameter(pname);
            if (index < 0) r.Fail(kp, "no parameter named \"" + pname + "\"");
            // Animator::Enter uses these indices without a range check, so unknown names have to
            // be refused here.
            c->states[i].resetOnEnter.push_back(index);
        }
    }

    if (auto* d = r.Find(obj, "defaultState")) {
        c->defaultState = StateByName(r, *c, r.String(*d, "defaultState"), "defaultState");
    }

    if (auto* transitions = r.Find(obj, "transitions")) {
        r.Array(*transitions, "transitions");
        for (std::size_t i = 0; i < transitions->size(); ++i) {
            std::string tp = r.Index("transitions", i);
            const nlohmann::json& t = r.Object((*transitions)[i], tp);
            AnimatorTransition tr;
            std::string from = r.String(r.Require(t, "from", tp), r.Join(tp, "from"));
            // The word "any" is reserved as a source, so a state of that name can be a target but
            // cannot be named here.
            tr.from =
                from == "any" ? AnimatorTransition::ANY_STATE : StateByName(r, *c, from, r.Join(tp, "from"));
            tr.to = StateByName(r, *c, r.String(r.Require(t, "to", tp), r.Join(tp, "to")), r.Join(tp, "to"));
            if (auto* e = r.Find(t, "exitTime")) {
                // A separate flag, because an exit time of 0 is valid and differs from having
                // none. Values above 1 are valid too and wait for several lengths of the state.
                tr.hasExitTime = true;
                tr.exitTime = r.Number(*e, r.Join(tp, "exitTime"));
                if (tr.exitTime < 0) r.Fail(r.Join(tp, "exitTime"), "must not be negative");
            }
            if (auto* o = r.Find(t, "offset")) {
                // Handed to Enter as normalized time: 0.5 starts the target state halfway through.
                tr.offset = r.Number(*o, r.Join(tp, "offset"));
                if (tr.offset < 0) r.Fail(r.Join(tp, "offset"), "must not be negative");
            }
            // Has an effect on transitions from any state alone; one that names its source may
            // lead back to it regardless.
            if (auto* s = r.Find(t, "canTransitionToSelf"))
                tr.canTransitionToSelf = r.Bool(*s, r.Join(tp, "canTransitionToSelf"));
            if (auto* conds = r.Find(t, "conditions")) {
                std::string cp = r.Join(tp, "conditions");
                r.Array(*conds, cp);
                for (std::size_t k = 0; k < conds->size(); ++k) {
                    std::string kp = r.Index(cp, k);
                    const nlohmann::json& cj = r.Object((*conds)[k], kp);
                    TransitionCondition cond;
                    std::string pname = r.String(r.Require(cj, "parameter", kp), r.Join(kp, "parameter"));
                    cond.parameter = c->FindParameter(pname);
                    if (cond.parameter < 0)
                        r.Fail(r.Join(kp, "parameter"), "no parameter named \"" + pname + "\"");
                    ParameterType type = c->parameters[static_cast<std::size_t>(cond.parameter)].type;
                    if (auto* m = r.Find(cj, "mode")) {
                        cond.mode = ParseMode(r, *m, r.Join(kp, "mode"));
                    } else {
                        // For an int parameter, a condition with value 2 and no mode holds when
                        // the parameter is exactly 2. For a bool or trigger it holds when the
                        // parameter is set.
                        cond.mode = type == ParameterType::Int ? ConditionMode::Equals : ConditionMode::If;
                    }
                    // True for the modes that compare with a number. The checks below pair them
                    // with int parameters and leave If and IfNot to bools.
                    bool intMode = cond.mode != ConditionMode::If && cond.mode != ConditionMode::IfNot;
                    if (type == ParameterType::Int && !intMode) {
                        r.Fail(r.Join(kp, "mode"),
                               "an int parameter takes equals, notEquals, greater or less");
                    }
                    if (type == ParameterType::Bool && intMode)
                        r.Fail(r.Join(kp, "mode"), "a bool parameter takes if or ifNot");
                    // This refuses IfNot as well as the number modes, so a trigger that a
                    // condition names must be set for the transition to be taken, and is then
                    // consumed.
                    if (type == ParameterType::Trigger && cond.mode != ConditionMode::If) {
                        r.Fail(r.Join(kp, "mode"), "a trigger parameter takes only if");
                    }
                    // Required with the number modes; with If or IfNot a value in the JSON is
                    // ignored.
                    if (intMode) cond.value = r.Integer(r.Require(cj, "value", kp), r.Join(kp, "value"));
                    tr.conditions.push_back(cond);
                }
            }
            // With nothing to test, ConditionsHold would return true and the transition would be
            // taken on the first step that reaches it.
            if (tr.conditions.empty() && !tr.hasExitTime) {
                r.Fail(tp, "a transition needs a condition or an exit time");
            }
            c->transitions.push_back(std::move(tr));
        }
    }
    // Files the transitions just read under their source states; without it the animator would
    // find none to try.
    c->Index();
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text,
                                                              const std::string& source,
                                                              const ClipResolver& resolveClip) {
    // Exceptions are off and comments allowed, so malformed text arrives as a discarded value and
    // is reported with the source name.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false, true);
    if (json.is_discarded()) throw AnimFormatError(source, "", "not valid JSON");
    return FromJson(json, source, resolveClip);
}

std::shared_ptr<AnimatorController> AnimatorController::TryParse(std::string_view text,
                                                                 const std::string& source,
                                                                 const ClipResolver& resolveClip) {
    try {
        return Parse(text, source, resolveClip);
    } catch (const AnimFormatError& e) {
        // The message already holds the source and the place. Callers get null and have to check
        // for it.
        Log::Error(std::string("Animator controller: ") + e.what());
        return nullptr;
    }
}

}  // namespace engine
