#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace Loom {

class Routine;
class RoutineRunner;
class AsyncOperation;
struct RoutineControl;

// Waits a routine can `co_await`. Every wait resumes in a later frame than the one it began in.
// Resumes in the first frame whose game time is at least `seconds` after the game time of
// the frame the wait began in.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float seconds) : seconds(seconds) {}
};
// Resumes in the next frame, in its routine phase.
struct NextFrame {};
// Resumes at the end of the current frame (after drawing); begun outside a frame or during the
// end-of-frame phase, at the end of the next frame.
struct EndOfFrame {};

// Handle of a started routine. It does not own the routine: the routine lives until it ends,
// is stopped, or its runner (a component, the shared routine runner) is destroyed. A handle
// outliving its routine is safe and reports it as not running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineControl> control) : control(std::move(control)) {}

    // Still started and not yet ended or stopped.
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    // Stops the routine (as its runner's StopRoutine would); ignored when it already ended.
    void Stop() const;
    bool operator==(const RoutineHandle& other) const;

    std::shared_ptr<RoutineControl> Lock() const { return control.lock(); }

private:
    std::weak_ptr<RoutineControl> control;
};

// A waiting routine: a C++20 coroutine returning `Routine`. Calling the coroutine function only
// creates it; a runner starts it (`StartRoutine`), which runs it at once, inside that call, up
// to its first wait. Inside a routine:
//   co_await WaitForSeconds(t); co_await NextFrame(); co_await EndOfFrame();
//   co_await OtherRoutine();   // starts it on the same runner, waits until it ends; stopping
//                              // the outer routine stops this inner one too
//   co_await handle;           // waits until an already started routine ends or is stopped
//   co_await operation;        // waits until an AsyncOperation is done
// A routine that never waits has ended when the starting call returns. An exception escaping
// a routine ends it and propagates to whoever resumed it (the starting call or the frame loop).
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Whether this holds a routine that has not been started yet.
    bool Valid() const { return static_cast<bool>(handle); }
    // Hands the coroutine over (to a runner).
    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Routine(Handle handle) : handle(handle) {}
    Handle handle;
};

// The state a started routine shares with its handles, its runner and the scheduler.
struct RoutineControl : std::enable_shared_from_this<RoutineControl> {
    Routine::Handle frame;           // the suspended coroutine; empty once ended
    RoutineRunner* runner = nullptr; // owner; null once ended or when the owner is gone
    bool running = false;            // inside resume() right now
    bool stopRequested = false;      // stop once it next suspends
    bool ended = false;
    std::uint64_t waitTicket = 0; // changes with every wait, so stale wake-ups are ignored
    // Routines waiting for this one to end: each with the ticket of its wait.
    std::vector<std::pair<std::weak_ptr<RoutineControl>, std::uint64_t>> waiters;
    // The inner routine started by `co_await Inner()`; stopped with this one.
    std::weak_ptr<RoutineControl> inner;
};

// Awaiters; used by the promise, not by game code.
namespace RoutineAwait {

struct Base {
    RoutineControl* self = nullptr;
    void await_resume() const noexcept {}
};

struct Seconds : Base {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
};
struct Frame : Base {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
};
struct End : Base {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
};
struct OnRoutine : Base {
    std::shared_ptr<RoutineControl> target;
    bool await_ready() const;
    void await_suspend(std::coroutine_handle<>) const;
};
struct StartAndWait : Base {
    Routine inner;
    std::shared_ptr<RoutineControl> target;
    bool await_ready();
    void await_suspend(std::coroutine_handle<>) const;
};
struct OnOperation : Base {
    const AsyncOperation* operation;
    bool await_ready() const;
    void await_suspend(std::coroutine_handle<>) const;
};

} // namespace RoutineAwait

struct Routine::promise_type {
    RoutineControl* control = nullptr;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    RoutineAwait::Seconds await_transform(WaitForSeconds wait) const { return {{control}, wait.seconds}; }
    RoutineAwait::Frame await_transform(NextFrame) const { return {{control}}; }
    RoutineAwait::End await_transform(EndOfFrame) const { return {{control}}; }
    RoutineAwait::OnRoutine await_transform(const RoutineHandle& handle) const { return {{control}, handle.Lock()}; }
    RoutineAwait::StartAndWait await_transform(Routine&& inner) const { return {{control}, std::move(inner), {}}; }
    RoutineAwait::OnOperation await_transform(const AsyncOperation& operation) const { return {{control}, &operation}; }
};

} // namespace Loom
