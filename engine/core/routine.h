#pragma once
// Stepped routines: C++20 coroutines owned by a component.
//
//   engine::Routine Blink() {
//       for (int i = 0; i < 3; ++i) {
//           co_await engine::WaitSeconds{0.5f};      // game time
//           co_await engine::WaitRealSeconds{0.1f};  // real time
//           co_await engine::NextFrame{};
//           co_await engine::NextFixedStep{};
//           co_await engine::WaitUntil{[&] { return ready; }};
//           co_await OtherRoutine();                 // runs a nested routine to its end
//       }
//   }
//   StartRoutine(Blink());
//
// A routine runs synchronously inside StartRoutine up to its first wait. Afterwards frame and time
// waits resume in the routine phase of a later frame (never the frame they were entered), fixed-step
// waits right after the next fixed step. A routine ends with its owner: when the owner component or
// its object is destroyed or the object is deactivated. An exception escaping a routine ends it and is
// logged with the owner's name.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Component;

struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> parent;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    // Awaiting a routine runs it as a nested step of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// What a suspended routine waits for.
struct WaitSpec {
    enum class Kind { None, NextFrame, GameTime, RealTime, FixedStep, Until };
    Kind kind = Kind::None;
    double until = 0;               // deadline on its clock
    std::int64_t enteredFrame = 0;  // frame waits resume on a later frame only
    std::int64_t enteredFixed = 0;
    std::function<bool()> condition;
};

struct RoutineState {
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // innermost running coroutine
    WaitSpec wait;
    Component* owner = nullptr;  // kept alive-checked through ownerLife
    void* ownerLife = nullptr;
    std::exception_ptr error;
    int id = 0;
    bool done = false;
    bool stopped = false;
    bool running = false;
};

// Handle to a started routine; default-constructed handles name nothing.
struct RoutineHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
void SetWait(std::coroutine_handle<Routine::promise_type> h, WaitSpec spec);
}

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Resumes in the routine phase of the first frame (after this one) at which the condition is true.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
