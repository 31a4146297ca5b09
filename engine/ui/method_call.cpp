/*
 * Delivers a widget's event to a component method found by name at the moment of the event. A call
 * resolves its target object, picks one component, chooses the argument and runs the method
 * through Engine::Guard; a lookup that fails is logged and ends that call.
 */
#include "engine/ui/method_call.h"

#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

void MethodCall::Invoke(const Component& from, const MethodArg& eventValue) const {
    SceneObject* obj = target.get();
    if (!obj) {
        Log::Error("UI: " + from.name() + " calls \"" + method + "\" on an object that is not there");
        return;
    }
    Component* callee = nullptr;
    const ComponentType* type = component.empty() ? nullptr : Registry::FindComponent(component);
    // The callee is settled before anything runs, so a method that adds or removes components
    // cannot disturb this loop. With a type, the first live instance is taken without asking
    // whether it has the method.
    for (auto& c : obj->components()) {
        if (c->destroyed()) continue;
        if (type ? type->isInstance(c.get()) : c->HasMethod(method)) {
            callee = c.get();
            break;
        }
    }
    if (!callee) {
        Log::Error(
            "UI: " + from.name() + " calls \"" + method + "\" but " + obj->name() + " has no " +
            (component.empty() ? std::string("component with that method") : "component " + component));
        return;
    }
    MethodArg arg;
    switch (argument) {
        case MethodArgKind::None:
            break;
        case MethodArgKind::Int:
            arg = intArgument;
            break;
        case MethodArgKind::Float:
            arg = floatArgument;
            break;
        case MethodArgKind::String:
            arg = stringArgument;
            break;
        case MethodArgKind::EventValue:
            arg = eventValue;
            break;
    }
    bool found = false;
    Engine::Guard("UI event", callee, [&] { found = callee->CallMethod(method, arg); });
    if (!found)
        Log::Error("UI: " + from.name() + " calls \"" + method + "\", which " + callee->TypeName() +
                   " does not have");
}

void InvokeAll(const std::vector<MethodCall>& calls, const Component& from, const MethodArg& eventValue) {
    // A call without a target simply returns, so those after it still run.
    for (const MethodCall& c : calls) c.Invoke(from, eventValue);
}

}  // namespace engine
