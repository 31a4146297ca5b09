#pragma once
// Component: behaviour attached to a scene object. The engine calls, in this order over a life:
//   Awake      once, inside the Instantiate/AddComponent that made it, when its object is active in the
//              hierarchy (otherwise on the object's first activation);
//   OnEnable   after Awake, and whenever the component becomes enabled and its object active;
//   Start      once, before the component's first FixedUpdate/Update, after the creating code returned;
//   FixedUpdate / Update / LateUpdate  per fixed step and per frame while enabled and active;
//   OnDisable  when it stops being enabled-and-active (also just before destruction);
//   OnDestroy  once, when the component or its object is destroyed at the end of the frame.
// An exception escaping any callback is caught, logged with the object's name, and the frame goes on.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace engine {

class SceneObject;
class Transform;
class Engine;
// Defined by the physics and UI modules; the callbacks below only pass them on.
class Collider;
struct Collision;
class Collider2D;

// Argument of a method called by name (delayed calls, animation events, buttons bound in templates).
using MethodArg = std::variant<std::monostate, int, float, std::string>;

class Component : public Lifetime {
public:
    Component() = default;
    ~Component() override;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;
    const std::string& name() const;  // the object's name
    // Readable type name for logs ("game::PopText").
    std::string TypeName() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    bool awoken() const { return awoken_; }
    bool destroyed() const { return destroyPending_; }

    // Lookups on the object and its hierarchy (defined in scene_object.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Stepped routines owned by this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Delayed and repeating calls of a method by name, on game time.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float firstDelay, float interval);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

    // Calls a method registered for this component's type (see RegisterMethod). False when unknown.
    bool CallMethod(std::string_view method, const MethodArg& arg = {});
    bool HasMethod(std::string_view method) const;

    // Engine callbacks; override what the component needs.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A type that leaves one of these three as it is has nothing to do in that phase: the first call
    // of the empty default marks it, and the engine no longer calls it (most components have no
    // FixedUpdate, and every one would be called several times a frame). An override therefore does
    // not call Component's own.
    virtual void FixedUpdate() { noCall_ |= kNoFixedUpdate; }
    virtual void Update() { noCall_ |= kNoUpdate; }
    virtual void LateUpdate() { noCall_ |= kNoLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics contacts (delivered after each fixed step to the collider's and its body's object).
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // 2D trigger contacts between UI rects.
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

private:
    // Schedules a call of a method by name, looked up now.
    void ScheduleCall(std::string_view method, float delay, float interval);
    friend class SceneObject;
    friend class Engine;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable delivered, OnDisable owed
    bool destroyPending_ = false;
    bool destroyedCalled_ = false;
    int listIndex_ = -1;  // slot in the engine's update list
    // The per-frame callbacks found to be the empty defaults.
    static constexpr std::uint8_t kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4;
    std::uint8_t noCall_ = 0;
    // Grows whenever any component is enabled or disabled (the engine's waiting starts look at it).
    static inline std::uint64_t enableChanges_ = 0;
    int phaseIndex_[3] = {-1, -1, -1};  // slots in the engine's per-phase update lists
};

// Method tables by component type, filled once at start-up by RegisterMethod.
using MethodFn = std::function<void(Component&, const MethodArg&)>;
void RegisterMethodFn(std::type_index type, std::string name, MethodFn fn);
const MethodFn* FindMethod(std::type_index type, std::string_view name);

template <class T>
void RegisterMethod(std::string name, void (T::*m)()) {
    RegisterMethodFn(typeid(T), std::move(name),
                     [m](Component& c, const MethodArg&) { (static_cast<T&>(c).*m)(); });
}
template <class T>
void RegisterMethod(std::string name, void (T::*m)(int)) {
    RegisterMethodFn(typeid(T), std::move(name), [m](Component& c, const MethodArg& a) {
        int v = 0;
        if (auto* i = std::get_if<int>(&a))
            v = *i;
        else if (auto* f = std::get_if<float>(&a))
            v = static_cast<int>(*f);
        (static_cast<T&>(c).*m)(v);
    });
}
template <class T>
void RegisterMethod(std::string name, void (T::*m)(float)) {
    RegisterMethodFn(typeid(T), std::move(name), [m](Component& c, const MethodArg& a) {
        float v = 0;
        if (auto* f = std::get_if<float>(&a))
            v = *f;
        else if (auto* i = std::get_if<int>(&a))
            v = static_cast<float>(*i);
        (static_cast<T&>(c).*m)(v);
    });
}
template <class T>
void RegisterMethod(std::string name, void (T::*m)(const std::string&)) {
    RegisterMethodFn(typeid(T), std::move(name), [m](Component& c, const MethodArg& a) {
        std::string v;
        if (auto* s = std::get_if<std::string>(&a)) v = *s;
        (static_cast<T&>(c).*m)(v);
    });
}

// Registers methods at static-initialisation time, next to the class:
//   RECOIL_METHOD(PopText, KillPopText);
#define RECOIL_METHOD_CAT2(a, b) a##b
#define RECOIL_METHOD_CAT(a, b) RECOIL_METHOD_CAT2(a, b)
#define RECOIL_METHOD(Type, Method)                                        \
    static const bool RECOIL_METHOD_CAT(recoilMethod_, __COUNTER__) = [] { \
        ::engine::RegisterMethod<Type>(#Method, &Type::Method);            \
        return true;                                                       \
    }()

}  // namespace engine
