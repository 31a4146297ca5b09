#pragma once
// Engine: owns the scene objects, the clocks, routines, delayed calls, scenes and services.
//
// Frame order (Engine::Step):
//   1. clocks advance (real delta given by the caller, game delta = real delta x time scale)
//   2. services: OnFrameStart (input)
//   3. pending Start calls
//   4. fixed steps, as many as game time requires (at most 10): each runs FixedUpdate of every
//      component, services' OnFixedStep (physics step and contacts), then routines waiting for it
//   5. pending Start calls (components created during the fixed steps)
//   6. Update of every started, enabled component of an active object
//   7. services: OnAfterUpdate (tweens, animation)
//   8. delayed calls that are due, then routines that are due
//   9. LateUpdate, then services: OnAfterLateUpdate
//  10. deferred destruction (OnDisable, OnDestroy, handles turn null), then a requested scene load
//  11. services: OnFrameEnd
// Engine::Render (the app loop calls it after Step) runs services' OnRender.
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/service.h"
#include "engine/core/signal.h"
#include "engine/core/time.h"

namespace engine {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine most recently constructed and still alive (one per process in the game; tests make
    // a fresh one per case).
    static Engine& Current();
    static bool HasCurrent();

    // ---- Objects
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Deferred to the end of the frame (or `seconds` of game time later); idempotent; takes the
    // children along.
    void Destroy(SceneObject* object, float seconds = 0);
    void Destroy(Component* component);
    // Destroys at once, running OnDisable/OnDestroy now. For tools and shutdown, not gameplay.
    void DestroyImmediate(SceneObject* object);

    const std::vector<Transform*>& roots() const { return roots_; }
    // Active objects only, depth-first in hierarchy order.
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    // Any object (active or not) by name, depth-first in hierarchy order.
    SceneObject* FindByName(std::string_view name) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (Transform* r : roots_) {
            if (auto* t = r->object().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Transform* r : roots_) {
            auto part = r->object().GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    std::size_t objectCount() const { return objects_.size(); }
    // How many objects were ever made (ids are never reused): a frame that made none and whose object
    // count did not change neither made nor destroyed anything.
    int objectsMade() const { return nextObjectId_ - 1; }

    // ---- Building trees without waking them (templates): while a construction scope is open on a
    // root, components added anywhere in its tree wait; ending the scope runs Awake/OnEnable for the
    // active part of the tree, parents before children, components in order.
    void BeginConstruction(SceneObject* root);
    void EndConstruction(SceneObject* root);

    // ---- Scenes
    using SceneBuilder = std::function<void(Engine&)>;
    void RegisterScene(int index, std::string name, SceneBuilder build);
    bool HasScene(int index) const { return scenes_.count(index) != 0; }
    // Replaces the current scene at the end of the frame; objects marked to survive are kept.
    void LoadScene(int index);
    // Loads at once (start-up, tests).
    void LoadSceneNow(int index);
    int activeScene() const { return activeScene_; }
    const std::string& activeSceneName() const;
    // Emitted after a scene has been built completely.
    Signal<int> sceneLoaded;
    // Why the last scene load failed (its builder threw: a template, sprite or other asset it needs is
    // missing or malformed); empty when it loaded. A failed scene is left empty and `sceneLoaded` is not
    // emitted; the app ends the run with an error.
    const std::string& sceneLoadError() const { return sceneLoadError_; }

    // ---- Time
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    float timeScale() const { return time_.timeScale; }

    // ---- Frames
    void Step(float realDelta);
    void Render();
    // Steps `frames` frames of `realDelta` each.
    void Run(int frames, float realDelta);
    // Steps frames until `done` returns true or `maxFrames` pass; returns whether done.
    bool RunUntil(const std::function<bool()>& done, int maxFrames, float realDelta);
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // ---- Delayed calls. Owner may be null (engine-wide). Repeats when interval > 0.
    int Schedule(Component* owner, float delay, Clock clock, std::function<void()> fn, float interval = -1,
                 std::string name = {});
    // The same with a name that outlives the call (a registered method's): it is not copied.
    int Schedule(Component* owner, float delay, Clock clock, std::function<void()> fn, float interval,
                 const std::string* lastingName);
    void CancelScheduled(int id);
    bool IsScheduled(int id) const;
    void CancelScheduled(Component* owner, std::string_view name);  // empty name: every call of owner
    bool IsScheduled(const Component* owner, std::string_view name) const;

    // ---- Routines
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(const Component* owner);
    bool IsRoutineRunning(RoutineHandle handle) const;

    // ---- Services
    template <class S>
    S* FindService() const {
        auto it = services_.find(typeid(S));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }
    // Adds the service (replacing none: an existing one is returned).
    template <class S, class... Args>
    S& AddService(Args&&... args) {
        if (auto* s = FindService<S>()) return *s;
        auto owned = std::make_unique<S>(std::forward<Args>(args)...);
        S* raw = owned.get();
        InsertService(typeid(S), std::move(owned));
        return *raw;
    }
    // Existing service, or a default-constructed one added on first use.
    template <class S>
    S& Get() {
        if (auto* s = FindService<S>()) return *s;
        return AddService<S>();
    }

    // ---- Faults: runs fn, catching and logging anything it throws (with the owner's name). Any
    // callable: wrapping one in a std::function would cost an allocation per call once its captures
    // outgrow the wrapper's own room, and this runs for every component every frame.
    template <class Fn>
    static void Guard(const char* what, const Component* owner, Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            LogFault(what, owner, e.what());
        } catch (...) {
            LogFault(what, owner, "unknown exception");
        }
    }
    static void LogFault(const char* what, const Component* owner, const char* error);

    // Internal, for SceneObject/Component.
    void OnComponentAdded(Component* c);
    void NotifyActiveChanged(SceneObject* obj, bool nowActive);
    std::vector<Transform*>& rootList() { return roots_; }
    std::uint64_t NextChangeStamp() { return ++changeStamp_; }

private:
    struct Timer {
        int id;
        Ref<Component> owner;
        bool owned;
        double due;
        float interval;
        Clock clock;
        std::function<void()> fn;
        std::string ownName;
        const std::string* lastingName = nullptr;  // instead of ownName
        bool cancelled = false;
        std::string_view name() const { return lastingName ? std::string_view(*lastingName) : ownName; }
    };
    struct PendingDestroy {
        Ref<SceneObject> object;
        double due;
    };
    struct Scene {
        std::string name;
        SceneBuilder build;
    };

    void InsertService(std::type_index type, std::unique_ptr<Service> service);
    void SortServices();
    template <class F>
    void ForEachService(F&& f);
    void RunStarts();
    // Calls `f` for every started, enabled component of an active object whose callback of the phase
    // (0 FixedUpdate, 1 Update, 2 LateUpdate) is not known to be empty, in creation order.
    template <class F>
    void ForEachLive(int phase, F&& f);
    void Unlist(Component* c);
    void FixedSteps();
    void RunTimers();
    void RunRoutines(bool fixedPhase);
    void ResumeRoutine(RoutineState& r);
    void ProcessDestroys(bool all);
    void DestroyTree(SceneObject* obj);
    void DestroyComponentNow(Component* c);
    void FreeObject(SceneObject* obj);
    void Awaken(SceneObject* obj);
    void DeactivateTree(SceneObject* obj);
    void CompactLists();
    void DoSceneLoad(int index);
    void DeliverEnable(Component* c);
    void DeliverDisable(Component* c);

    Time time_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Component*> components_;  // update order; null slots compacted at frame end
    // Per phase, the components of components_ (in its order) whose callback of that phase has not
    // been found empty: a pass walks these rather than every component. Null slots and those found
    // empty are dropped at frame end when `phaseCompact_` says there are some.
    static constexpr int kPhases = 3;
    std::vector<Component*> phaseLists_[kPhases];
    bool phaseCompact_[kPhases] = {};
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Component>> startBatch_;  // RunStarts' working list
    // What RunStarts last left behind when nothing on the list could start (see RunStarts).
    std::size_t idleStarts_ = static_cast<std::size_t>(-1);
    std::uint64_t idleHierarchy_ = 0, idleEnables_ = 0;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<Ref<SceneObject>> dueScratch_;  // of ProcessDestroys
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<Timer> timers_;
    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::map<int, Scene> scenes_;
    int activeScene_ = -1;
    int requestedScene_ = -1;
    std::string sceneLoadError_;
    std::map<std::type_index, std::unique_ptr<Service>> services_;
    std::vector<Service*> serviceOrder_;
    int nextObjectId_ = 1;
    int nextTimerId_ = 1;
    int nextRoutineId_ = 1;
    std::uint64_t changeStamp_ = 0;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
    bool hasNullComponents_ = false;
    int servicePass_ = 0;
    bool servicesUnsorted_ = false;
};

// Shorthands for game code.
inline Engine& CurrentEngine() {
    return Engine::Current();
}
inline void Destroy(SceneObject* obj, float seconds = 0) {
    if (obj) obj->engine().Destroy(obj, seconds);
}
inline void Destroy(Component* c) {
    if (c) c->engine().Destroy(c);
}

}  // namespace engine
