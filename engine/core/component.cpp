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
    ++enableChanges_;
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

namespace {
using MethodMap = std::map<std::string, MethodFn, std::less<>>;
std::unordered_map<std::type_index, MethodMap>& Methods() {
    static std::unordered_map<std::type_index, MethodMap> methods;
    return methods;
}

// A registered method by name (its key names it for messages without a copy); null when there is none.
const MethodMap::value_type* FindEntry(std::type_index type, std::string_view name) {
    auto& all = Methods();
    auto it = all.find(type);
    if (it == all.end()) return nullptr;
    auto m = it->second.find(name);
    return m == it->second.end() ? nullptr : &*m;
}

// Runs a registered method, guarded.
void Call(Component& self, const MethodMap::value_type& entry, const MethodArg& arg) {
    // One pointer captured: the call fits in std::function's own storage, so it allocates nothing.
    struct Args {
        Component& self;
        const MethodFn& fn;
        const MethodArg& arg;
    } args{self, entry.second, arg};
    Engine::Guard(entry.first.c_str(), &self, [&args] { args.fn(args.self, args.arg); });
}

}  // namespace

// Delayed calls by name look the method up once, when they are scheduled: the call then carries two
// pointers, which std::function keeps without allocating, and is named by the method table's key, so
// calls that schedule themselves again (blinks, pop texts) cost a frame nothing on the heap.
void Component::ScheduleCall(std::string_view method, float delay, float interval) {
    if (const auto* entry = FindEntry(typeid(*this), method)) {
        // Named by the table's own key: nothing is copied.
        engine().Schedule(
            this, delay, Clock::Game, [this, entry] { Call(*this, *entry, {}); }, interval, &entry->first);
        return;
    }
    std::string name(method);
    engine().Schedule(
        this, delay, Clock::Game,
        [this, name] { Log::Warning("Invoke: " + TypeName() + " has no method \"" + name + "\""); }, interval,
        name);
}

void Component::Invoke(std::string_view method, float delay) {
    ScheduleCall(method, delay, -1);
}

void Component::InvokeRepeating(std::string_view method, float firstDelay, float interval) {
    ScheduleCall(method, firstDelay, interval > 0 ? interval : Time::kFixedStep);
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

void RegisterMethodFn(std::type_index type, std::string name, MethodFn fn) {
    Methods()[type][std::move(name)] = std::move(fn);
}

const MethodFn* FindMethod(std::type_index type, std::string_view name) {
    const auto* entry = FindEntry(type, name);
    return entry ? &entry->second : nullptr;
}

bool Component::HasMethod(std::string_view method) const {
    return FindMethod(typeid(*this), method) != nullptr;
}

bool Component::CallMethod(std::string_view method, const MethodArg& arg) {
    const auto* entry = FindEntry(typeid(*this), method);
    if (!entry) return false;
    Call(*this, *entry, arg);
    return true;
}

}  // namespace engine
