#pragma once
// MethodCall: a widget event bound in a template to a method of a component, by name. The method is
// one registered with RegisterMethod/RECOIL_METHOD for the component's type:
//   {"target": "../Manager", "component": "GUIManager", "method": "OpenWeaponShop"}
// `component` is the registered type name; when empty, the first component of the target that has
// the method is called. The argument is none, a fixed int, float or string, or the event's own value
// (a toggle's state as 0/1, a slider's value, a drop-down's index, an input field's text).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace engine {

enum class MethodArgKind { None = 0, Int = 1, Float = 2, String = 3, EventValue = 4 };

struct MethodCall {
    Ref<SceneObject> target;
    std::string component;
    std::string method;
    MethodArgKind argument = MethodArgKind::None;
    int intArgument = 0;
    float floatArgument = 0;
    std::string stringArgument;

    // Calls it; a target or method that is not there is logged (with `from` naming the widget).
    void Invoke(const Component& from, const MethodArg& eventValue = {}) const;
};

void InvokeAll(const std::vector<MethodCall>& calls, const Component& from, const MethodArg& eventValue = {});

}  // namespace engine
