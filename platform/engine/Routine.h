#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

using RoutineId = std::uint64_t;

/// What a suspended routine waits for. Made by the Wait* functions below.
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, RealSeconds, EndOfFrame, FixedUpdate, Until, Nested };
    RoutineWait(Kind k = Kind::NextFrame) : kind(k) {}
    Kind kind;
    double until = 0;                 // Seconds: game time; RealSeconds: real time
    std::function<bool()> predicate;  // Until: resume once true
    // Filled by the scheduler when the wait starts.
    std::int64_t setFrame = 0;
    std::int64_t setFixedStep = 0;
    bool setAtEndOfFrame = false;
};

/// A routine: a C++20 coroutine run by the engine's frame loop, owned by a host
/// component (see Component::StartCoroutine). Inside it, `co_await` one of the
/// waits below, or another Routine to run it nested and continue when it ends.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;  // nested routine, owned
        bool failed = false;

        ~promise_type() {
            if (child) child.destroy();
        }
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    /// Hands the coroutine frame over to the caller.
    Handle Release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a Routine runs it nested: at once, up to its first wait.
    bool await_ready() const noexcept { return !h_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

/// Awaitable form of a RoutineWait.
struct RoutineWaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Resume on the next frame.
RoutineWaitAwaiter NextFrame();
/// Resume once `seconds` of game time (scaled by the time scale) have passed; at least one frame.
RoutineWaitAwaiter WaitForSeconds(float seconds);
/// Resume once `seconds` of real (unscaled) time have passed; at least one frame.
RoutineWaitAwaiter WaitForSecondsRealtime(float seconds);
/// Resume at the end of this frame, after LateUpdate.
RoutineWaitAwaiter WaitForEndOfFrame();
/// Resume after the next fixed step.
RoutineWaitAwaiter WaitForFixedUpdate();
/// Resume once `predicate` reads true (checked every frame after Update).
/// GCC 12 destroys a lambda temporary written inside a co_await expression
/// twice: capture only raw pointers or references there, or build the awaiter
/// first (`auto wait = WaitUntil([p] {...}); co_await wait;`).
RoutineWaitAwaiter WaitUntil(std::function<bool()> predicate);
/// Resume once `predicate` reads false.
RoutineWaitAwaiter WaitWhile(std::function<bool()> predicate);
/// Resume once the operation is done; anything with `bool IsDone() const`.
template <typename Op>
RoutineWaitAwaiter WaitForOperation(std::shared_ptr<Op> op) {
    return WaitUntil([op] { return !op || op->IsDone(); });
}

}  // namespace platform
