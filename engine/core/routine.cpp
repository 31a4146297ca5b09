/*
 * Links nested coroutines into one routine and records what the innermost one is waiting for. The
 * coroutines of a routine share one RoutineState: awaiting a child moves leaf down to it, and
 * finishing the child moves leaf back to the parent. Each wait type fills a WaitSpec and passes it
 * to SetWait.
 */
#include "engine/core/routine.h"

#include "engine/core/engine.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    // After release() or a move the handle is null, so the frame is destroyed only by its current
    // owner.
    if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() {
    // This runs before the final suspend, so FinalAwaiter already sees the error.
    if (state) state->error = std::current_exception();
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    RoutineState* s = p.state;
    // A child that ended normally hands control straight back to its parent. After an error the
    // parent is not resumed: the whole routine is marked done instead.
    if (p.parent && s && !s->error) {
        s->leaf = p.parent;
        return p.parent;
    }
    if (s) {
        if (!p.parent || s->error) s->done = true;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    promise_type& child = handle_.promise();
    child.parent = awaiting;
    child.state = awaiting.promise().state;
    // leaf must name the child before it starts, because the returned handle runs it at once.
    if (child.state) child.state->leaf = handle_;
    return handle_;
}

namespace detail {
void SetWait(std::coroutine_handle<Routine::promise_type> h, WaitSpec spec) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    const Time& t = Engine::Current().time();
    // The entry counters are stamped here for every kind of wait, so callers leave them unset.
    spec.enteredFrame = t.frameCount;
    spec.enteredFixed = t.fixedStepCount;
    s->wait = std::move(spec);
    s->leaf = h;
}
}  // namespace detail

void NextFrame::await_suspend(Routine::Handle h) const {
    WaitSpec w;
    w.kind = WaitSpec::Kind::NextFrame;
    detail::SetWait(h, std::move(w));
}

void NextFixedStep::await_suspend(Routine::Handle h) const {
    WaitSpec w;
    w.kind = WaitSpec::Kind::FixedStep;
    detail::SetWait(h, std::move(w));
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    WaitSpec w;
    w.kind = WaitSpec::Kind::GameTime;
    // The deadline counts from the clock value of the current frame: at time 10, a wait of 0.5
    // ends at 10.5.
    w.until = Engine::Current().time().time + seconds;
    detail::SetWait(h, std::move(w));
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    WaitSpec w;
    w.kind = WaitSpec::Kind::RealTime;
    w.until = Engine::Current().time().unscaledTime + seconds;
    detail::SetWait(h, std::move(w));
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    WaitSpec w;
    w.kind = WaitSpec::Kind::Until;
    w.condition = condition;
    detail::SetWait(h, std::move(w));
}

}  // namespace engine
