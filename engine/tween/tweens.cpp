/*
 * Runs tweens on pooled objects. A new tween waits in pending_, joins active_ at the next hook and
 * is advanced there by its clock. When it dies it goes to retired_, and Flush later clears it from
 * the lists and puts it back in the pool for reuse. busy_ counts the scopes in which callbacks may
 * run. Flush does nothing while it is above zero, so a tween killed by a callback stays a valid
 * object until the loops over the lists have ended.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Builds the text for error logs. A component target gives its name and type, as in "tween 'fade'
// of Door (Button)"; a null target or one of another kind reads "no target".
std::string Describe(const Tween& t) {
    std::string who = "no target";
    if (Lifetime* target = t.target()) {
        if (auto* o = dynamic_cast<SceneObject*>(target))
            who = o->name();
        else if (auto* c = dynamic_cast<Component*>(target))
            who = c->name() + " (" + c->TypeName() + ")";
    }
    return "tween '" + t.id() + "' of " + who;
}

}  // namespace

Tweens::Tweens() : pool_(std::make_shared<TweenPool>()) {}

Tweens::~Tweens() {
    // Handles may outlive the service (they keep the pool's memory): mark everything dead and drop what the
    // tweens captured now, while the engine still exists.
    ++busy_;
    for (auto& t : pool_->all) {
        t->alive_ = false;
        ++t->generation_;
    }
    // A separate pass, because Reset may destroy captured objects whose destructors kill other
    // tweens. By now all are dead, so Retire returns at once for them.
    for (auto& t : pool_->all) {
        t->Reset();
        t->owner_ = nullptr;
    }
}

Tweens& Tweens::Of(Engine& engine) {
    return engine.Get<Tweens>();
}

// Dead tweens are recycled at the service's hooks, so killing many tweens from game code costs one
// compaction of the lists, not one each.
Tweens::BusyScope::~BusyScope() {
    --tweens.busy_;
}

// ---------------------------------------------------------------- making

Tween& Tweens::Allocate() {
    Tween* t;
    if (!pool_->free.empty()) {
        // The object freed last is reused first.
        t = pool_->free.back();
        pool_->free.pop_back();
    } else {
        // The pool owns each object through a unique_ptr, so raw pointers in the lists stay valid
        // when this vector grows.
        pool_->all.push_back(std::unique_ptr<Tween>(new Tween()));
        t = pool_->all.back().get();
    }
    t->owner_ = this;
    t->alive_ = true;
    pending_.push_back(t);
    return *t;
}

Tween& Tweens::Create(TweenValueKind kind, Tween::Getter getter, Tween::Setter setter, TweenValue end,
                      float duration) {
    Tween& t = Allocate();
    t.mode_ = Tween::Mode::Value;
    t.kind_ = kind;
    t.get_ = std::move(getter);
    t.set_ = std::move(setter);
    t.end_ = end;
    // Zero, negative and NaN durations all become 0, since none of them compares greater than 0.
    t.duration_ = duration > 0 ? duration : 0;
    return t;
}

Tween& Tweens::NewSequence() {
    Tween& t = Allocate();
    t.mode_ = Tween::Mode::Sequence;
    t.ease_ = Ease::Linear;
    return t;
}

void Tweens::Detach(Tween*) {
    // The tween stays in its list with inSequence_ set; lists skip such entries and drop them on compaction.
    compact_ = true;
}

// Safe to call twice: a dead tween is left alone. alive_ is cleared before the callback, so
// killing the same tween from inside it does nothing, and the BusyScope keeps the object from
// being recycled while its callback runs. Exceptions from the callback are logged and stop here.
void Tweens::Retire(Tween* tween, bool runKill) {
    if (!tween->alive_) return;
    BusyScope busy(*this);
    tween->alive_ = false;
    ++tween->generation_;
    ++tween->epoch_;
    retired_.push_back(tween);
    if (runKill && tween->onKill_) {
        try {
            tween->onKill_();
        } catch (const std::exception& e) {
            Log::Error("Exception in the kill callback of " + Describe(*tween) + ": " + e.what());
        } catch (...) {
            Log::Error("Exception in the kill callback of " + Describe(*tween) + ": unknown exception");
        }
    }
}

void Tweens::Recycle(Tween* tween) {
    // A sequence takes its tweens back to the pool with it, nested sequences included. For a
    // sequence of A and B, the free list receives A, B, then the sequence.
    for (auto& c : tween->children_) {
        c.tween->alive_ = false;
        ++c.tween->generation_;
        Recycle(c.tween);
    }
    tween->Reset();
    pool_->free.push_back(tween);
}

void Tweens::Flush() {
    if (busy_ > 0) return;
    if (!compact_ && retired_.empty()) return;
    ++busy_;  // destructors of captured state may kill tweens; they wait for the next round
    do {
        auto gone = [](const Tween* t) { return !t->alive_ || t->inSequence_; };
        // The lists must drop dead tweens before Recycle frees them. Otherwise Allocate could hand
        // out an object that is still listed, and it would be listed twice.
        std::erase_if(active_, gone);
        std::erase_if(pending_, gone);
        compact_ = false;
        // Destructors run by Recycle may push to retired_, so the loop walks a swapped-out list,
        // and the outer loop repeats until nothing new was retired. Swapping also keeps the memory
        // of both vectors.
        std::swap(retired_, recycling_);
        for (Tween* t : recycling_) Recycle(t);
        recycling_.clear();
    } while (!retired_.empty());
    --busy_;
}

void Tweens::AdmitPending() {
    if (pending_.empty()) return;
    for (Tween* t : pending_) {
        // Tested here too, since a tween may have died or moved into a sequence after it was made,
        // and Flush skips its work while busy.
        if (t->alive_ && !t->inSequence_) active_.push_back(t);
    }
    pending_.clear();
}

// ---------------------------------------------------------------- updating

void Tweens::Run(Tween* t, double delta) {
    if (t->TargetDead()) {
        // Retired without the kill callback, as that may use the target that is gone.
        Retire(t, false);
        return;
    }
    try {
        t->Advance(t->elapsed_ + delta, false);
    } catch (const std::exception& e) {
        Log::Error("Exception in " + Describe(*t) + ": " + e.what());
        // A tween that throws is ended, so it cannot throw and log again on each update. The other
        // tweens go on.
        Retire(t, false);
    } catch (...) {
        Log::Error("Exception in " + Describe(*t) + ": unknown exception");
        Retire(t, false);
    }
}

void Tweens::OnAfterUpdate(Engine& engine) {
    Flush();
    AdmitPending();
    UpdateAll(engine);
    // UpdateAll's BusyScope has ended by now, so this can recycle what died during the update.
    Flush();
}

void Tweens::UpdateAll(Engine& engine) {
    BusyScope busy(*this);
    const double game = engine.time().deltaTime;
    const double real = engine.time().unscaledDeltaTime;
    // New tweens go to pending_, so active_ does not change size during the loop.
    for (std::size_t i = 0, n = active_.size(); i < n; ++i) {
        Tween* t = active_[i];
        if (!t->alive_ || t->inSequence_ || t->paused_ || t->clock_ == Clock::FixedStep) continue;
        const double delta = t->clock_ == Clock::Real ? real : game;
        // With game time stopped, delta is 0 and tweens are left as they are, but one with a dead
        // target still goes to Run to be retired.
        if (delta > 0 || t->TargetDead()) Run(t, delta);
    }
}

void Tweens::OnFixedStep(Engine&, float step) {
    Flush();
    AdmitPending();
    {
        // The inner block ends this scope before the last Flush, which would otherwise see busy_
        // above zero and return.
        BusyScope busy(*this);
        for (std::size_t i = 0, n = active_.size(); i < n; ++i) {
            Tween* t = active_[i];
            if (!t->alive_ || t->inSequence_ || t->paused_ || t->clock_ != Clock::FixedStep) continue;
            Run(t, step);
        }
    }
    Flush();
}

// ---------------------------------------------------------------- control by id and target

template <class Match, class Op>
int Tweens::ForEach(Match match, Op op) {
    // Visits the live tweens outside sequences, active ones first. op may run callbacks that make
    // tweens, and a push_back can move pending_'s storage, so the loop uses an index and a size
    // read beforehand, not iterators.
    BusyScope busy(*this);
    int count = 0;
    for (auto* list : {&active_, &pending_}) {
        for (std::size_t i = 0, n = list->size(); i < n; ++i) {
            Tween* t = (*list)[i];
            if (!t->alive_ || t->inSequence_ || !match(t)) continue;
            op(t);
            ++count;
        }
    }
    return count;
}

namespace {
auto ById(std::string_view id) {
    // An empty id matches nothing, so Kill("") does not end all unnamed tweens. The lambda holds a
    // view, so the caller's text must last through the call.
    return [id](const Tween* t) { return !id.empty() && t->id() == id; };
}
auto ByTarget(const Lifetime* target) {
    // A null target matches nothing, which spares the tweens that have no target.
    return [target](const Tween* t) { return target && t->target() == target; };
}
auto Any() {
    return [](const Tween*) { return true; };
}
}  // namespace

int Tweens::Kill(std::string_view id, bool complete) {
    return ForEach(ById(id), [complete](Tween* t) { t->Kill(complete); });
}
int Tweens::KillTarget(const Lifetime* target, bool complete) {
    return ForEach(ByTarget(target), [complete](Tween* t) { t->Kill(complete); });
}
int Tweens::KillAll(bool complete) {
    return ForEach(Any(), [complete](Tween* t) { t->Kill(complete); });
}
int Tweens::Complete(std::string_view id) {
    return ForEach(ById(id), [](Tween* t) { t->Complete(); });
}
int Tweens::CompleteTarget(const Lifetime* target) {
    return ForEach(ByTarget(target), [](Tween* t) { t->Complete(); });
}
int Tweens::Rewind(std::string_view id) {
    return ForEach(ById(id), [](Tween* t) { t->Rewind(); });
}
int Tweens::RewindTarget(const Lifetime* target) {
    return ForEach(ByTarget(target), [](Tween* t) { t->Rewind(); });
}
int Tweens::Restart(std::string_view id) {
    return ForEach(ById(id), [](Tween* t) { t->Restart(); });
}
int Tweens::RestartTarget(const Lifetime* target) {
    return ForEach(ByTarget(target), [](Tween* t) { t->Restart(); });
}
int Tweens::Pause(std::string_view id) {
    return ForEach(ById(id), [](Tween* t) { t->Pause(); });
}
int Tweens::Play(std::string_view id) {
    return ForEach(ById(id), [](Tween* t) { t->Play(); });
}

bool Tweens::IsTweening(std::string_view id) const {
    auto match = ById(id);
    for (auto* list : {&active_, &pending_}) {
        for (Tween* t : *list) {
            // A tween whose target died stays listed as alive until its next run retires it, so it
            // is ruled out here.
            if (t->alive_ && !t->inSequence_ && !t->TargetDead() && match(t)) return true;
        }
    }
    return false;
}

bool Tweens::IsTweeningTarget(const Lifetime* target) const {
    auto match = ByTarget(target);
    for (auto* list : {&active_, &pending_}) {
        for (Tween* t : *list) {
            if (t->alive_ && !t->inSequence_ && match(t)) return true;
        }
    }
    return false;
}

std::size_t Tweens::activeCount() const {
    std::size_t n = 0;
    for (auto* list : {&active_, &pending_}) {
        // Dead tweens and those moved into sequences can remain listed until the next Flush, so
        // the list sizes alone would count too many.
        for (Tween* t : *list) n += (t->alive_ && !t->inSequence_) ? 1 : 0;
    }
    return n;
}

}  // namespace engine
