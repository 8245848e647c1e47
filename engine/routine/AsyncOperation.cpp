/*
 * Waiting routines are queued for the scheduler rather than resumed inside Complete, and callbacks
 * run after that queueing.
 */
#include "engine/routine/AsyncOperation.h"

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace Loom {

AsyncOperation::AsyncOperation() : state(std::make_shared<State>()) {}

void AsyncOperation::Complete() const {
    if (state->done)
        return;
    state->done = true;
    state->progress = 1.0f;
    // A callback may destroy this operation, so a local reference keeps the shared state alive
    // through the dispatch.
    auto keep = state;
    auto waiters = std::move(keep->waiters);
    keep->waiters.clear();
    for (auto& [weakWaiter, ticket] : waiters) {
        auto waiter = weakWaiter.lock();
        if (waiter && waiter->frame && waiter->waitTicket == ticket)
            RoutineScheduler::Instance().WaitReady(*waiter);
    }
    keep->completed.Dispatch();
}

void AsyncOperation::AddWaiter(RoutineControl& routine) const {
    // A later wait or the routine's end changes the ticket, making this entry stale.
    const std::uint64_t ticket = ++routine.waitTicket;
    state->waiters.emplace_back(routine.weak_from_this(), ticket);
}

} // namespace Loom
