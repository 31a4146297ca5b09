#include "engine/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine {

Component::~Component() {
    Kill();
}

Transform& Component::transform() const {
    return object_->transform();
}
Engine& Component::engine() const {
    return object_->engine();
}
const std::string& Component::name() const {
    return object_->name();
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && object_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!awoken_ || destroyPending_) return;
    if (enabled && object_->activeInHierarchy() && !enableNotified_) {
        enableNotified_ = true;
        Engine::Guard("OnEnable", this, [this] { OnEnable(); });
    } else if (!enabled && enableNotified_) {
        enableNotified_ = false;
        Engine::Guard("OnDisable", this, [this] { OnDisable(); });
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return engine().StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle) engine().StopRoutine(handle);
    handle = {};
}

void Component::StopAllRoutines() {
    engine().StopRoutines(this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return engine().IsRoutineRunning(handle);
}

void Component::Invoke(std::string_view method, float delay) {
    std::string name(method);
    engine().Schedule(
        this, delay, Clock::Game,
        [this, name] {
            if (!CallMethod(name)) Log::Warning("Invoke: " + TypeName() + " has no method \"" + name + "\"");
        },
        -1, name);
}

void Component::InvokeRepeating(std::string_view method, float firstDelay, float interval) {
    std::string name(method);
    engine().Schedule(
        this, firstDelay, Clock::Game,
        [this, name] {
            if (!CallMethod(name)) Log::Warning("Invoke: " + TypeName() + " has no method \"" + name + "\"");
        },
        interval > 0 ? interval : Time::kFixedStep, name);
}

void Component::CancelInvoke(std::string_view method) {
    if (!method.empty()) engine().CancelScheduled(this, method);
}
void Component::CancelInvoke() {
    engine().CancelScheduled(this, std::string_view{});
}
bool Component::IsInvoking(std::string_view method) const {
    return engine().IsScheduled(this, method);
}
bool Component::IsInvoking() const {
    return engine().IsScheduled(this, std::string_view{});
}

namespace {
using MethodMap = std::map<std::string, MethodFn, std::less<>>;
std::unordered_map<std::type_index, MethodMap>& Methods() {
    static std::unordered_map<std::type_index, MethodMap> methods;
    return methods;
}
}  // namespace

void RegisterMethodFn(std::type_index type, std::string name, MethodFn fn) {
    Methods()[type][std::move(name)] = std::move(fn);
}

const MethodFn* FindMethod(std::type_index type, std::string_view name) {
    auto& all = Methods();
    auto it = all.find(type);
    if (it == all.end()) return nullptr;
    auto m = it->second.find(name);
    return m == it->second.end() ? nullptr : &m->second;
}

bool Component::HasMethod(std::string_view method) const {
    return FindMethod(typeid(*this), method) != nullptr;
}

bool Component::CallMethod(std::string_view method, const MethodArg& arg) {
    const MethodFn* fn = FindMethod(typeid(*this), method);
    if (!fn) return false;
    Engine::Guard(std::string(method).c_str(), this, [&] { (*fn)(*this, arg); });
    return true;
}

}  // namespace engine
