/*
 * Drives the life of scene objects and their components: creation, callbacks, timers, routines,
 * scene changes and destruction, with Step running one frame of it. A new component is listed at
 * once, awakened when its object is active, and held in pendingStarts_ until RunStarts can start
 * it; ForEachLive then calls it phase by phase. Removal happens in stages: Destroy queues,
 * ProcessDestroys runs the callbacks and frees, and Unlist leaves null slots behind. CompactLists
 * closes those gaps late in Step, so loops that walk the lists by index stay valid while callbacks
 * add or destroy things.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
// Set by the constructor, so the engine built last is the current one. It does not own the engine.
Engine* gCurrent = nullptr;
}

Engine::Engine() {
    gCurrent = this;
}

Engine::~Engine() {
    shuttingDown_ = true;
    // Objects go first (their OnDestroy may still talk to services), then services in reverse order.
    while (!roots_.empty()) DestroyTree(&roots_.back()->object());
    // A coroutine handle does not own its frame, so the frames still held here are destroyed by
    // hand before the list is cleared.
    for (auto& r : routines_) {
        if (r->root) r->root.destroy();
    }
    routines_.clear();
    timers_.clear();
    // Clearing services_ would release the services in the map's own order. Each is therefore
    // looked up by pointer and reset singly, last in serviceOrder_ first; the emptied entries go
    // afterwards.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
        for (auto& [type, s] : services_) {
            if (s.get() == *it) {
                s.reset();
                break;
            }
        }
    }
    services_.clear();
    // If another engine has been constructed since, it is the current one and must stay so.
    if (gCurrent == this) gCurrent = nullptr;
}

Engine& Engine::Current() {
    if (!gCurrent) throw std::logic_error("no engine is running");
    return *gCurrent;
}

bool Engine::HasCurrent() {
    return gCurrent != nullptr;
}

void Engine::LogFault(const char* what, const Component* owner, const char* error) {
    // Without an owner, or with one not yet attached to an object, there is no name to read, so
    // the fault is logged under "engine".
    std::string who = owner && owner->object_ ? owner->name() + " (" + owner->TypeName() + ")" : "engine";
    Log::Error("Exception in " + std::string(what) + " of " + who + ": " + error);
}

// ---------------------------------------------------------------- objects

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(*this, nextObjectId_++, std::move(name));
    SceneObject* raw = obj.get();
    // FreeObject finds the object's slot through this index without a search. It is taken before
    // the push, while size() still equals the new slot.
    raw->ownerIndex_ = static_cast<int>(objects_.size());
    objects_.push_back(std::move(obj));
    raw->transform_.Attach(parent ? &parent->transform() : nullptr, -1);
    raw->transform_.MarkDirty();
    return raw;
}

// Enters the component in the general list and in each phase list, then wakes it if its object is
// ready. Listing comes first, so a component destroyed from its own callbacks already has slots
// for Unlist to clear.
void Engine::OnComponentAdded(Component* c) {
    c->listIndex_ = static_cast<int>(components_.size());
    components_.push_back(c);
    for (int p = 0; p < kPhases; ++p) {
        c->phaseIndex_[p] = static_cast<int>(phaseLists_[p].size());
        phaseLists_[p].push_back(c);
    }
    SceneObject& obj = c->object();
    // On an object still being built or inactive, Awake is left to Awaken, which finds awoken_
    // still false.
    if (obj.underConstruction() || !obj.activeInHierarchy()) return;
    c->awoken_ = true;
    Guard("Awake", c, [c] { c->Awake(); });
    // Awake may have destroyed or disabled the component or switched its object off, so the
    // conditions are tested again here.
    if (!c->destroyPending_ && c->enabled_ && obj.activeInHierarchy()) DeliverEnable(c);
    pendingStarts_.emplace_back(c);
}

// enableNotified_ keeps OnEnable and OnDisable in strict alternation. It changes before the
// callback runs, so a component that disables itself inside OnEnable still gets its OnDisable.
void Engine::DeliverEnable(Component* c) {
    if (c->enableNotified_) return;
    c->enableNotified_ = true;
    Guard("OnEnable", c, [c] { c->OnEnable(); });
}

void Engine::DeliverDisable(Component* c) {
    if (!c->enableNotified_) return;
    c->enableNotified_ = false;
    Guard("OnDisable", c, [c] { c->OnDisable(); });
}

void Engine::Awaken(SceneObject* obj) {
    // Parents before children, components in order. Objects inactive in the hierarchy wait.
    if (!obj->activeInHierarchy() || obj->destroyPending_) return;
    // A callback may free the object. This handle then reads null, and the loop returns before
    // touching obj again.
    Ref<SceneObject> keep(obj);
    // The size is read anew each round, so components added by a callback are reached too. Those
    // that OnComponentAdded already woke pass through without a second Awake or OnEnable.
    for (std::size_t i = 0; i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        if (c->destroyPending_) continue;
        // When an object is switched on again its components are already awoken, so they skip this
        // block and just get OnEnable.
        if (!c->awoken_) {
            c->awoken_ = true;
            Guard("Awake", c, [c] { c->Awake(); });
            pendingStarts_.emplace_back(c);
        }
        if (!keep) return;
        if (!c->destroyPending_ && c->enabled_ && obj->activeInHierarchy()) DeliverEnable(c);
    }
    // Children may be added or removed by callbacks: iterate over a copy of handles.
    std::vector<Ref<SceneObject>> children;
    children.reserve(obj->transform_.children().size());
    for (Transform* t : obj->transform_.children()) children.emplace_back(&t->object());
    for (auto& child : children) {
        if (child) Awaken(child.get());
    }
}

void Engine::BeginConstruction(SceneObject* root) {
    if (root) ++root->constructionDepth_;
}

// Constructions nest: with a depth of 2 the first call lowers it to 1 and returns, the second
// reaches 0 and awakens the tree. Even at 0 nothing is awakened while underConstruction() still
// holds. A call without a matching BeginConstruction is ignored.
void Engine::EndConstruction(SceneObject* root) {
    if (!root || root->constructionDepth_ == 0) return;
    if (--root->constructionDepth_ > 0 || root->underConstruction()) return;
    Awaken(root);
}

void Engine::NotifyActiveChanged(SceneObject* obj, bool nowActive) {
    // Changes made during construction need no callbacks, as EndConstruction awakens the tree in
    // whatever state it ends up.
    if (!obj || obj->underConstruction()) return;
    if (nowActive) {
        Awaken(obj);
        return;
    }
    // Deactivated: OnDisable for the tree, and routines of its components end.
    DeactivateTree(obj);
}

void Engine::DeactivateTree(SceneObject* obj) {
    // Recursive rather than with a work list, so that switching objects off allocates nothing.
    for (auto& c : obj->components_) {
        DeliverDisable(c.get());
        StopRoutines(c.get());
    }
    for (Transform* t : obj->transform_.children()) {
        // A child that is itself switched off was already inactive before this change, so its
        // subtree is left alone.
        if (t->object().activeSelf_) DeactivateTree(&t->object());
    }
}

// Queues the object; it stays usable until ProcessDestroys reaches it. The delay counts on scaled
// game time: 3 seconds asked for at time 10 fall due at 13, and a time scale of 0 holds them back.
// A due value of -1 means the next ProcessDestroys. The same object may be queued more than once,
// since its handles read null after it is freed.
void Engine::Destroy(SceneObject* object, float seconds) {
    if (!object || object->destroyPending_) return;
    if (seconds > 0) {
        destroyQueue_.push_back({Ref<SceneObject>(object), time_.time + seconds});
        return;
    }
    destroyQueue_.push_back({Ref<SceneObject>(object), -1});
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    componentDestroyQueue_.emplace_back(component);
}

// The callbacks run and the memory is freed before this returns, so pointers into the tree are
// invalid afterwards.
void Engine::DestroyImmediate(SceneObject* object) {
    if (!object) return;
    DestroyTree(object);
}

// Ends a component's life without freeing it; the callers do that. The pending mark comes first so
// that the callbacks already see it as destroyed, and OnDisable precedes OnDestroy. The empty name
// cancels every delayed call of the component. One that was never awoken gets no OnDestroy, and a
// second call does nothing.
void Engine::DestroyComponentNow(Component* c) {
    if (c->destroyedCalled_) return;
    c->destroyPending_ = true;
    DeliverDisable(c);
    StopRoutines(c);
    CancelScheduled(c, std::string_view{});
    c->destroyedCalled_ = true;
    if (c->awoken_) Guard("OnDestroy", c, [c] { c->OnDestroy(); });
}

void Engine::DestroyTree(SceneObject* obj) {
    // Mark the whole tree first so lookups during the callbacks no longer see it.
    std::vector<SceneObject*> order;
    std::vector<SceneObject*> stack{obj};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // A descendant already being destroyed is left, with its subtree, to the DestroyTree call
        // that marked it. The root is taken even if marked.
        if (o->destroyPending_ && o != obj) continue;
        o->destroyPending_ = true;
        order.push_back(o);
        // Pushed in reverse so that the first child is popped first. For A with children B and C
        // the order becomes A, B, C; callbacks run in that order and the objects are freed as C,
        // B, A.
        for (auto it = o->transform_.children().rbegin(); it != o->transform_.children().rend(); ++it)
            stack.push_back(&(*it)->object());
    }
    // All callbacks run before the first object of the tree is freed here, so an OnDestroy can
    // still reach its parent or siblings.
    for (SceneObject* o : order) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) DestroyComponentNow(o->components_[i].get());
    }
    // Free children before parents.
    for (auto it = order.rbegin(); it != order.rend(); ++it) FreeObject(*it);
}

void Engine::FreeObject(SceneObject* obj) {
    // Detach from the hierarchy; children were freed already (or are being re-parented to nothing).
    for (Transform* child : std::vector<Transform*>(obj->transform_.children())) child->Detach();
    obj->transform_.Detach();
    // The lists hold raw pointers, so the components must leave them before the object's memory
    // goes.
    for (auto& c : obj->components_) Unlist(c.get());
    int index = obj->ownerIndex_;
    std::unique_ptr<SceneObject> owned = std::move(objects_[index]);
    // The last object fills the gap, which avoids shifting the rest. With five objects and index
    // 1, the one in slot 4 moves to slot 1 and its ownerIndex_ becomes 1.
    if (index != static_cast<int>(objects_.size()) - 1) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->ownerIndex_ = index;
    }
    objects_.pop_back();
    // The destructor runs last, when objects_ and its indices are consistent again.
    owned.reset();
}

// Nulls the component's slots instead of erasing them, because a pass may be walking these lists
// by index. Each slot is cleared after checking that it really holds this component.
void Engine::Unlist(Component* c) {
    if (c->listIndex_ >= 0 && c->listIndex_ < static_cast<int>(components_.size()) &&
        components_[c->listIndex_] == c) {
        components_[c->listIndex_] = nullptr;
        hasNullComponents_ = true;
    }
    for (int p = 0; p < kPhases; ++p) {
        std::vector<Component*>& list = phaseLists_[p];
        const int i = c->phaseIndex_[p];
        if (i >= 0 && i < static_cast<int>(list.size()) && list[static_cast<std::size_t>(i)] == c) {
            list[static_cast<std::size_t>(i)] = nullptr;
            phaseCompact_[p] = true;
        }
        c->phaseIndex_[p] = -1;
    }
}

void Engine::ProcessDestroys(bool all) {
    // Components first (their objects may live on).
    while (!componentDestroyQueue_.empty()) {
        // The queue is taken out before the walk, because an OnDestroy may queue further
        // components. Those are handled in the next round of the outer loop.
        auto queue = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : queue) {
            Component* c = ref.get();
            // The handle reads null when the component was queued twice or has already gone with
            // its object.
            if (!c) continue;
            DestroyComponentNow(c);
            SceneObject& obj = c->object();
            // Searched for after the callbacks, since they may have changed the object's component
            // list.
            auto it = std::find_if(obj.components_.begin(), obj.components_.end(),
                                   [c](auto& p) { return p.get() == c; });
            if (it != obj.components_.end()) {
                Unlist(c);
                obj.components_.erase(it);
            }
        }
    }
    // Objects whose time has come; callbacks may queue more, handled in the same pass.
    // The queue is compacted in place and the due list is kept between frames, so objects waiting for
    // a later time cost no allocation each frame. (The list is taken while in use: a callback that
    // loads a scene at once comes back here.)
    std::vector<Ref<SceneObject>> due;
    due.swap(dueScratch_);
    // Each round takes what the previous round's callbacks queued. The limit stops objects that
    // keep queuing others from holding up the frame; what is left waits for the next call.
    for (int guard = 0; guard < 8; ++guard) {
        due.clear();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
            PendingDestroy& p = destroyQueue_[i];
            if (!p.object) continue;
            if (all || p.due < 0 || p.due <= time_.time) {
                due.push_back(p.object);
            } else {
                // Entries still waiting slide down over those taken. From [due, later, due] the
                // middle one moves to slot 0, kept becomes 1 and the erase below drops the rest.
                if (kept != i) destroyQueue_[kept] = std::move(p);
                ++kept;
            }
        }
        destroyQueue_.erase(destroyQueue_.begin() + static_cast<std::ptrdiff_t>(kept), destroyQueue_.end());
        if (due.empty()) break;
        for (auto& ref : due) {
            // An object may have gone earlier in this same list, with its parent or through a
            // duplicate entry.
            if (ref && !ref->destroyPending_) DestroyTree(ref.get());
        }
    }
    due.clear();
    // Hands the emptied buffer back for the next call.
    due.swap(dueScratch_);
}

void Engine::CompactLists() {
    if (hasNullComponents_) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < components_.size(); ++r) {
            if (components_[r]) {
                // The write position never passes the read position, so [A, null, B] becomes [A,
                // B] in place. B's stored index has to follow from 2 to 1, or Unlist would miss it
                // later.
                components_[r]->listIndex_ = static_cast<int>(w);
                components_[w++] = components_[r];
            }
        }
        components_.resize(w);
        hasNullComponents_ = false;
    }
    for (int p = 0; p < kPhases; ++p) {
        if (!phaseCompact_[p]) continue;
        phaseCompact_[p] = false;
        // Phases 0, 1 and 2 give the bits 1, 2 and 4, matching kNoFixedUpdate, kNoUpdate and
        // kNoLateUpdate.
        const std::uint8_t bit = static_cast<std::uint8_t>(1u << p);
        std::vector<Component*>& list = phaseLists_[p];
        std::size_t w = 0;
        for (std::size_t r = 0; r < list.size(); ++r) {
            Component* c = list[r];
            if (!c) continue;
            if (c->noCall_ & bit) {
                c->phaseIndex_[p] = -1;
                continue;
            }
            c->phaseIndex_[p] = static_cast<int>(w);
            list[w++] = c;
        }
        list.resize(w);
    }
    // Timers are erased here and not where they are cancelled, because RunTimers relies on each
    // one keeping its index during a pass.
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled || (t.owned && !t.owner); });
    std::erase_if(routines_, [](const std::unique_ptr<RoutineState>& r) {
        // A running routine is still on the call stack, and destroying its frame would pull it
        // from under itself. It stays until a later compaction.
        if ((r->done || r->stopped) && !r->running) {
            if (r->root) r->root.destroy();
            r->root = nullptr;
            return true;
        }
        return false;
    });
}

namespace {
// Depth first over the active objects in hierarchy order; stops when `visit` returns true.
template <class Visit>
void WalkActive(const std::vector<Transform*>& roots, Visit&& visit) {
    std::vector<Transform*> stack;
    for (Transform* r : roots) {
        stack.assign(1, r);
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            SceneObject& o = t->object();
            // An object that is off or being destroyed hides its whole subtree from the tag
            // searches.
            if (!o.activeSelf() || o.destroyPending()) continue;
            if (visit(o)) return;
            for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
        }
    }
}
}  // namespace

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    WalkActive(roots_, [&](SceneObject& o) {
        if (o.CompareTag(tag)) found = &o;
        return found != nullptr;
    });
    return found;
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    WalkActive(roots_, [&](SceneObject& o) {
        if (o.CompareTag(tag)) out.push_back(&o);
        return false;
    });
    return out;
}

// Unlike the tag searches, this does not test whether a root is active, so a root that is switched
// off can be found.
SceneObject* Engine::FindByName(std::string_view name) const {
    for (Transform* r : roots_) {
        if (r->object().name() == name && !r->object().destroyPending_) return &r->object();
        if (Transform* t = r->FindDescendant(name)) {
            if (!t->object().destroyPending_) return &t->object();
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(int index, std::string name, SceneBuilder build) {
    scenes_[index] = Scene{std::move(name), std::move(build)};
}

// Just records the request; Step carries it out after the frame's callbacks and destroys. A later
// request in the same frame replaces this one, and a negative index counts as no request.
void Engine::LoadScene(int index) {
    requestedScene_ = index;
}

void Engine::LoadSceneNow(int index) {
    DoSceneLoad(index);
}

const std::string& Engine::activeSceneName() const {
    static const std::string none;
    auto it = scenes_.find(activeScene_);
    return it == scenes_.end() ? none : it->second.name;
}

void Engine::DoSceneLoad(int index) {
    auto it = scenes_.find(index);
    if (it == scenes_.end()) {
        Log::Error("LoadScene: no scene with index " + std::to_string(index));
        return;
    }
    // Everything not marked to survive goes now.
    std::vector<Ref<SceneObject>> doomed;
    // Handles are collected first because DestroyTree changes roots_. One may read null by its
    // turn if another object's OnDestroy destroyed it.
    for (Transform* r : roots_) {
        if (!r->object().surviveSceneLoad_) doomed.emplace_back(&r->object());
    }
    for (auto& d : doomed) {
        if (d) DestroyTree(d.get());
    }
    activeScene_ = index;
    sceneLoadError_.clear();
    // Copied, so that a RegisterScene call made while the scene is building cannot replace the
    // function being run.
    SceneBuilder build = it->second.build;
    std::string name = it->second.name;
    try {
        build(*this);
    } catch (const std::exception& e) {
        // By now the old scene is gone and activeScene_ names the new one. Objects built before
        // the failure stay, and sceneLoaded is not emitted.
        sceneLoadError_ =
            "scene " + std::to_string(index) + " (" + name + ") could not be loaded: " + e.what();
        Log::Error("Loading scene " + std::to_string(index) + " (" + name + ") failed: " + e.what());
        return;
    }
    Log::Info("Scene " + std::to_string(index) + " (" + name + ") loaded");
    sceneLoaded.Emit(index);
}

// ---------------------------------------------------------------- frames

void Engine::RunStarts() {
    // The waiting list as the last call left it, with every component on it still unable to start
    // (disabled, or on an inactive object): nothing can start until one is enabled, something is
    // switched on or moved, or a component joins. The list is walked four times a frame otherwise.
    if (pendingStarts_.size() == idleStarts_ && SceneObject::hierarchyEpoch_ == idleHierarchy_ &&
        Component::enableChanges_ == idleEnables_)
        return;
    // No list reaches this size, so the early return above stays off until a call settles again.
    idleStarts_ = static_cast<std::size_t>(-1);
    bool settled = pendingStarts_.empty();
    // Starts may create components that need starting too; loop until none is left.
    for (int pass = 0; pass < 16 && !pendingStarts_.empty(); ++pass) {
        // Swapped, not moved: both lists keep their buffers, so components that wait (on inactive
        // objects) are queued again every frame without an allocation.
        startBatch_.clear();
        // Components created by a Start join pendingStarts_, not the batch being walked, and are
        // started in the next pass.
        std::swap(startBatch_, pendingStarts_);
        for (auto& ref : startBatch_) {
            Component* c = ref.get();
            if (!c || c->started_ || c->destroyPending_) continue;
            if (!c->enabled_ || !c->object().activeInHierarchy()) {
                pendingStarts_.push_back(ref);  // starts when it first runs
                continue;
            }
            c->started_ = true;
            Guard("Start", c, [c] { c->Start(); });
        }
        // Components that are still disabled stay queued, but don't spin on them within a frame.
        bool anyNew = false;
        for (auto& ref : pendingStarts_) {
            // Another pass is worth making just when something waiting could start now.
            if (ref && ref->enabled_ && ref->object().activeInHierarchy() && !ref->started_) anyNew = true;
        }
        if (!anyNew) {
            settled = true;
            break;
        }
    }
    if (settled) {
        idleStarts_ = pendingStarts_.size();
        idleHierarchy_ = SceneObject::hierarchyEpoch_;
        idleEnables_ = Component::enableChanges_;
    }
}

// Calls f on each component that can run in the given phase: 0 is FixedUpdate, 1 Update, 2
// LateUpdate. Requiring started() keeps Start ahead of all three.
template <class F>
void Engine::ForEachLive(int phase, F&& f) {
    // The phase's Component::kNo... bit: a component whose callback is the empty default is passed
    // over before anything else is asked of it, and leaves the list at frame end.
    const std::uint8_t skip = static_cast<std::uint8_t>(1u << phase);
    std::vector<Component*>& list = phaseLists_[phase];
    // Index loop: components added during the pass are appended and wait for the next pass.
    std::size_t count = list.size();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        Component* c = list[i];
        if (!c || (c->noCall_ & skip) || !c->started() || c->destroyed() || !c->isActiveAndEnabled())
            continue;
        f(c);
        // Its slot reads null if the call destroyed it at once.
        if (list[i] == c && (c->noCall_ & skip)) phaseCompact_[phase] = true;
    }
}

// Runs as many fixed steps as fit into game time. With a step of 0.02, for example, and 0.05 of
// time to cover, two steps run and 0.01 carries over to the next frame. The small tolerance keeps
// rounding from delaying a step that is exactly due.
void Engine::FixedSteps() {
    int steps = 0;
    const double step = Time::kFixedStep;
    while (time_.fixedTime + step <= time_.time + 1e-9) {
        if (steps == Time::kMaxFixedStepsPerFrame) {
            // Too far behind: drop the backlog rather than spiral.
            time_.fixedTime = time_.time;
            break;
        }
        ++steps;
        time_.fixedTime += step;
        ++time_.fixedStepCount;
        time_.inFixedStep = true;
        // During the step deltaTime reads as the fixed step, so code using it works in FixedUpdate
        // as well. The frame's value is put back for Update.
        float frameDelta = time_.deltaTime;
        time_.deltaTime = Time::kFixedStep;
        ForEachLive(0, [](Component* c) { Engine::Guard("FixedUpdate", c, [c] { c->FixedUpdate(); }); });
        ForEachService([&](Service* s) { s->OnFixedStep(*this, Time::kFixedStep); });
        RunRoutines(true);
        time_.deltaTime = frameDelta;
        time_.inFixedStep = false;
        // Whatever this step created gets its Start before the next step calls its FixedUpdate.
        RunStarts();
    }
}

// Runs one frame in a fixed order. Starts run both before and after the fixed steps, so that
// components are ready for Update; timers and routines come between Update and LateUpdate, which
// therefore sees their effects. Scaled time follows timeScale: 0.02 real seconds at 0.5 advance it
// by 0.01. A negative delta counts as zero.
void Engine::Step(float realDelta) {
    if (realDelta < 0) realDelta = 0;
    ++time_.frameCount;
    time_.unscaledDeltaTime = realDelta;
    time_.deltaTime = realDelta * time_.timeScale;
    time_.unscaledTime += realDelta;
    time_.time += static_cast<double>(time_.deltaTime);

    ForEachService([&](Service* s) { s->OnFrameStart(*this); });
    RunStarts();
    FixedSteps();
    RunStarts();
    ForEachLive(1, [](Component* c) { Engine::Guard("Update", c, [c] { c->Update(); }); });
    ForEachService([&](Service* s) { s->OnAfterUpdate(*this); });
    RunTimers();
    RunRoutines(false);
    ForEachLive(2, [](Component* c) { Engine::Guard("LateUpdate", c, [c] { c->LateUpdate(); }); });
    ForEachService([&](Service* s) { s->OnAfterLateUpdate(*this); });
    ProcessDestroys(false);
    if (requestedScene_ >= 0) {
        int index = requestedScene_;
        // Cleared before the load, so that a request made while the new scene builds is kept for
        // the next frame.
        requestedScene_ = -1;
        DoSceneLoad(index);
        // Carries out destroys queued during the load, so those objects do not last into the next
        // frame.
        ProcessDestroys(false);
    }
    CompactLists();
    ForEachService([&](Service* s) { s->OnFrameEnd(*this); });
}

void Engine::Render() {
    ForEachService([&](Service* s) { s->OnRender(*this); });
}

void Engine::Run(int frames, float realDelta) {
    for (int i = 0; i < frames; ++i) Step(realDelta);
}

// The condition is tested before each step and once more after the last, so success on the final
// frame counts. With maxFrames at 0 it is tested once and no frame runs.
bool Engine::RunUntil(const std::function<bool()>& done, int maxFrames, float realDelta) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step(realDelta);
    }
    return done();
}

// ---------------------------------------------------------------- delayed calls

int Engine::Schedule(Component* owner, float delay, Clock clock, std::function<void()> fn, float interval,
                     std::string name) {
    Timer t;
    t.id = nextTimerId_++;
    t.owner = owner;
    // Remembered separately because a dead owner's handle reads null, just like a timer that never
    // had one.
    t.owned = owner != nullptr;
    t.due = time_.Now(clock) + std::max(0.0f, delay);
    t.interval = interval;
    t.clock = clock;
    t.fn = std::move(fn);
    t.ownName = std::move(name);
    timers_.push_back(std::move(t));
    return timers_.back().id;
}

// Keeps a pointer to the name instead of a copy, so the string must outlive the timer.
int Engine::Schedule(Component* owner, float delay, Clock clock, std::function<void()> fn, float interval,
                     const std::string* lastingName) {
    int id = Schedule(owner, delay, clock, std::move(fn), interval);
    timers_.back().lastingName = lastingName;
    return id;
}

void Engine::CancelScheduled(int id) {
    for (auto& t : timers_) {
        if (t.id == id) t.cancelled = true;
    }
}

bool Engine::IsScheduled(int id) const {
    for (auto& t : timers_) {
        if (t.id == id) return !t.cancelled && (!t.owned || t.owner);
    }
    return false;
}

// Marks the owner's timers with this name, or all of its timers when the name is empty. Nothing is
// erased, so a delayed call may cancel itself or others in the middle of a pass.
void Engine::CancelScheduled(Component* owner, std::string_view name) {
    for (auto& t : timers_) {
        if (t.owned && t.owner.get() == owner && (name.empty() || t.name() == name)) t.cancelled = true;
    }
}

bool Engine::IsScheduled(const Component* owner, std::string_view name) const {
    for (auto& t : timers_) {
        if (!t.cancelled && t.owned && t.owner.get() == owner && (name.empty() || t.name() == name))
            return true;
    }
    return false;
}

void Engine::RunTimers() {
    // Timers scheduled by a call in this pass lie beyond this count and wait for the next pass.
    std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer& t = timers_[i];
        if (t.cancelled || t.clock == Clock::FixedStep) continue;
        if (t.owned && !t.owner) {
            t.cancelled = true;
            continue;
        }
        if (time_.Now(t.clock) + 1e-9 < t.due) continue;
        // Moved out, not copied (a copy of a call that keeps its captures on the heap allocates): the
        // vector may grow inside the call. A repeating timer gets it back afterwards, found by index,
        // which stays its own (timers are only removed between passes).
        std::function<void()> fn = std::move(t.fn);
        Component* owner = t.owner.get();
        const int id = t.id;
        bool repeats = t.interval > 0;
        if (repeats) {
            // Counted from the due time, not from now, so late frames cause no drift: due at 1.0
            // with interval 0.5 and run at 1.1, it is next due at 1.5. A timer that has fallen far
            // behind catches up by one call per pass.
            t.due += t.interval;
        } else {
            // Marked before the call, so the callback already sees itself as no longer scheduled
            // and may schedule itself again.
            t.cancelled = true;
        }
        Guard("delayed call", owner, fn);
        if (repeats && timers_[i].id == id && !timers_[i].fn) timers_[i].fn = std::move(fn);
    }
}

// ---------------------------------------------------------------- routines

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    auto state = std::make_unique<RoutineState>();
    state->root = routine.release();
    // Resuming goes through the leaf, while destroying goes through the root.
    state->leaf = state->root;
    state->owner = owner;
    // The life block tells whether the owner still exists without touching the owner itself.
    state->ownerLife = owner ? owner->lifeBlock() : nullptr;
    state->id = nextRoutineId_++;
    state->root.promise().state = state.get();
    RoutineState* raw = state.get();
    // Listed before its first resume, so a stop requested from inside the routine finds it. The
    // pointer stays valid when the vector grows, because the state lives on the heap. The routine
    // runs up to its first wait before StartRoutine returns.
    routines_.push_back(std::move(state));
    ResumeRoutine(*raw);
    return RoutineHandle{raw->id};
}

// Runs the routine to its next wait or its end. The running mark keeps a nested RunRoutines from
// resuming it again and CompactLists from destroying it. An error ends the routine and is logged
// here, not passed to the caller.
void Engine::ResumeRoutine(RoutineState& r) {
    r.running = true;
    r.wait = WaitSpec{};
    std::coroutine_handle<> leaf = r.leaf;
    try {
        leaf.resume();
    } catch (...) {
        r.error = std::current_exception();
        r.done = true;
    }
    r.running = false;
    if (r.error) {
        r.done = true;
        try {
            std::rethrow_exception(r.error);
        } catch (const std::exception& e) {
            // The routine may have destroyed its own owner, so the name is read only while the
            // life block says the owner is alive.
            Log::Error("Exception in routine of " +
                       (r.owner && r.ownerLife && static_cast<LifeBlock*>(r.ownerLife)->alive
                            ? r.owner->name()
                            : std::string("?")) +
                       ": " + e.what());
        } catch (...) {
            Log::Error("Exception in routine: unknown exception");
        }
        r.error = nullptr;
    }
}

// Only marks the routine; CompactLists destroys its frame. A routine that stops itself still runs
// on to its next wait.
void Engine::StopRoutine(RoutineHandle handle) {
    for (auto& r : routines_) {
        if (r->id == handle.id) r->stopped = true;
    }
}

void Engine::StopRoutines(const Component* owner) {
    for (auto& r : routines_) {
        if (r->owner == owner) r->stopped = true;
    }
}

bool Engine::IsRoutineRunning(RoutineHandle handle) const {
    for (auto& r : routines_) {
        if (r->id == handle.id) return !r->done && !r->stopped;
    }
    return false;
}

void Engine::RunRoutines(bool fixedPhase) {
    std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineState& r = *routines_[i];
        if (r.done || r.stopped || r.running) continue;
        // The owner pointer may dangle by now, so the life block is asked instead.
        if (r.owner && (!r.ownerLife || !static_cast<LifeBlock*>(r.ownerLife)->alive)) {
            r.stopped = true;
            continue;
        }
        const WaitSpec& w = r.wait;
        bool ready = false;
        switch (w.kind) {
            case WaitSpec::Kind::FixedStep:
                // The counter must have moved on since the wait began, so a wait entered during
                // this step ends in a later one.
                ready = fixedPhase && time_.fixedStepCount > w.enteredFixed;
                break;
            case WaitSpec::Kind::None:
            case WaitSpec::Kind::NextFrame:
                ready = !fixedPhase && time_.frameCount > w.enteredFrame;
                break;
            case WaitSpec::Kind::GameTime:
                // Both a new frame and the time are needed, so even a wait of zero seconds lasts
                // until the next frame.
                ready = !fixedPhase && time_.frameCount > w.enteredFrame && time_.time + 1e-9 >= w.until;
                break;
            case WaitSpec::Kind::RealTime:
                ready =
                    !fixedPhase && time_.frameCount > w.enteredFrame && time_.unscaledTime + 1e-9 >= w.until;
                break;
            case WaitSpec::Kind::Until:
                if (!fixedPhase && time_.frameCount > w.enteredFrame) {
                    bool ok = false;
                    // An empty condition counts as met. One that throws leaves ok false, so the
                    // routine keeps waiting and asks again next frame.
                    Guard("routine condition", nullptr, [&] { ok = !w.condition || w.condition(); });
                    ready = ok;
                }
                break;
        }
        if (ready) ResumeRoutine(*routines_[i]);
    }
}

// ---------------------------------------------------------------- services

void Engine::InsertService(std::type_index type, std::unique_ptr<Service> service) {
    Service* raw = service.get();
    services_[type] = std::move(service);
    serviceOrder_.push_back(raw);
    // A service added from inside a hook joins the end of the running pass; the order is fixed after.
    if (servicePass_ == 0) {
        SortServices();
    } else {
        servicesUnsorted_ = true;
    }
}

void Engine::SortServices() {
    // Stable, so services with equal order() keep the sequence in which they were added.
    std::stable_sort(serviceOrder_.begin(), serviceOrder_.end(),
                     [](Service* a, Service* b) { return a->order() < b->order(); });
}

template <class F>
void Engine::ForEachService(F&& f) {
    ++servicePass_;
    for (std::size_t i = 0; i < serviceOrder_.size(); ++i) f(serviceOrder_[i]);
    // Passes can nest, and sorting inside one would make an outer loop skip or repeat services.
    // The sort therefore waits until the outermost pass has ended.
    if (--servicePass_ == 0 && servicesUnsorted_) {
        servicesUnsorted_ = false;
        SortServices();
    }
}

}  // namespace engine
