/*
 * Connects each co_await to whatever will wake the routine: the scheduler, another routine's
 * waiter list or an operation. await_ready decides whether to suspend at all, and await_suspend
 * registers the wake-up. Once a stop is requested, the awaiters suspend without registering
 * anything, which returns control to RoutineScheduler::Resume so it can end the routine.
 */
#include "engine/routine/Routine.h"

#include "engine/routine/AsyncOperation.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/routine/RoutineScheduler.h"

namespace Loom {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle)
            handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    // Never started: nothing else knows this coroutine.
    if (handle)
        handle.destroy();
}

bool RoutineHandle::IsRunning() const {
    auto locked = control.lock();
    return locked && locked->frame;
}

void RoutineHandle::Stop() const {
    if (auto locked = control.lock())
        RoutineScheduler::Stop(*locked);
}

bool RoutineHandle::operator==(const RoutineHandle& other) const {
    // Compares the ownership of the weak pointers, so handles of a routine that is already gone
    // still compare correctly, and two empty handles are equal.
    return !control.owner_before(other.control) && !other.control.owner_before(control);
}

namespace RoutineAwait {

void Seconds::await_suspend(std::coroutine_handle<>) const {
    if (!self->stopRequested)
        RoutineScheduler::Instance().WaitSeconds(*self, seconds);
}

void Frame::await_suspend(std::coroutine_handle<>) const {
    if (!self->stopRequested)
        RoutineScheduler::Instance().WaitNextFrame(*self);
}

void End::await_suspend(std::coroutine_handle<>) const {
    if (!self->stopRequested)
        RoutineScheduler::Instance().WaitEndOfFrame(*self);
}

namespace {
void WaitFor(RoutineControl& self, RoutineControl& target) {
    if (self.stopRequested)
        return;
    const std::uint64_t ticket = ++self.waitTicket;
    target.waiters.emplace_back(self.weak_from_this(), ticket);
}
} // namespace

bool OnRoutine::await_ready() const {
    // A target that is absent or has ended would never wake anyone, so the routine carries on
    // without suspending.
    return !self->stopRequested && (!target || !target->frame);
}

void OnRoutine::await_suspend(std::coroutine_handle<>) const {
    if (target && target->frame)
        WaitFor(*self, *target);
}

bool StartAndWait::await_ready() {
    // An empty inner routine counts as finished, giving true, unless a stop is pending, which
    // gives false to force the suspension.
    if (self->stopRequested || !inner.Valid())
        return !self->stopRequested;
    RoutineRunner* runner = self->runner;
    if (!runner)
        return false;
    // The inner routine runs up to its first wait inside this call, and may end there or request a
    // stop of the outer one.
    target = runner->StartRoutine(std::move(inner)).Lock();
    if (!target || !target->frame)
        return true; // ended inside its starting call
    // Finish follows this link to stop the inner routine when the outer one is stopped.
    self->inner = target;
    return false;
}

void StartAndWait::await_suspend(std::coroutine_handle<>) const {
    if (target && target->frame)
        WaitFor(*self, *target);
}

bool OnOperation::await_ready() const {
    return !self->stopRequested && operation->IsDone();
}

void OnOperation::await_suspend(std::coroutine_handle<>) const {
    if (!self->stopRequested && !operation->IsDone())
        operation->AddWaiter(*self);
}

} // namespace RoutineAwait

} // namespace Loom
