#include "engine/routine/RoutineScheduler.h"

#include "engine/routine/RoutineRunner.h"

#include <algorithm>
#include <limits>

namespace Loom {

namespace {
// Game time is summed from float deltas; this keeps e.g. 30 frames of 1/60 s a full 0.5 s.
constexpr double TimeTolerance = 1e-6;
} // namespace

RoutineScheduler& RoutineScheduler::Instance() {
    static RoutineScheduler scheduler(FrameLoop::Main());
    return scheduler;
}

RoutineScheduler::RoutineScheduler(FrameLoop& loop) : loop(loop) {
    waiting.reserve(64);
    endOfFrame.reserve(16);
    routinesSystem = loop.AddSystem(FramePhase::Routines, [this] { ResumeRoutines(); });
    endOfFrameSystem = loop.AddSystem(FramePhase::EndOfFrame, [this] { ResumeEndOfFrame(); });
}

RoutineScheduler::~RoutineScheduler() {
    loop.RemoveSystem(routinesSystem);
    loop.RemoveSystem(endOfFrameSystem);
}

std::uint64_t RoutineScheduler::BeginWait(RoutineControl& routine) {
    return ++routine.waitTicket;
}

void RoutineScheduler::WaitSeconds(RoutineControl& routine, float seconds) {
    const std::uint64_t ticket = BeginWait(routine);
    waiting.push_back({routine.shared_from_this(), ticket, loop.FrameCount(),
                       loop.GameTime() + static_cast<double>(std::max(seconds, 0.0f))});
}

void RoutineScheduler::WaitNextFrame(RoutineControl& routine) {
    const std::uint64_t ticket = BeginWait(routine);
    waiting.push_back({routine.shared_from_this(), ticket, loop.FrameCount(), loop.GameTime()});
}

void RoutineScheduler::WaitReady(RoutineControl& routine) {
    const std::uint64_t ticket = BeginWait(routine);
    waiting.push_back({routine.shared_from_this(), ticket, std::numeric_limits<int>::min(),
                       -std::numeric_limits<double>::infinity()});
}

void RoutineScheduler::WaitEndOfFrame(RoutineControl& routine) {
    const std::uint64_t ticket = BeginWait(routine);
    endOfFrame.push_back({routine.shared_from_this(), ticket, 0, 0.0});
}

bool RoutineScheduler::IsCurrent(const Entry& entry) {
    return entry.routine && entry.routine->frame && entry.routine->waitTicket == entry.ticket;
}

void RoutineScheduler::ResumeRoutines() {
    const int frame = loop.FrameCount();
    const double now = loop.GameTime() + TimeTolerance;
    const std::size_t count = waiting.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = waiting[i];
        if (!IsCurrent(entry)) {
            entry.routine.reset();
            continue;
        }
        if (entry.afterFrame >= frame || entry.untilTime > now)
            continue;
        // Take it out before resuming: the routine may begin a new wait, which appends.
        std::shared_ptr<RoutineControl> routine = std::move(entry.routine);
        Resume(*routine);
    }
    std::erase_if(waiting, [](const Entry& entry) { return !entry.routine; });
}

void RoutineScheduler::ResumeEndOfFrame() {
    const std::size_t count = endOfFrame.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = endOfFrame[i];
        if (!IsCurrent(entry)) {
            entry.routine.reset();
            continue;
        }
        std::shared_ptr<RoutineControl> routine = std::move(entry.routine);
        Resume(*routine);
    }
    std::erase_if(endOfFrame, [](const Entry& entry) { return !entry.routine; });
}

std::size_t RoutineScheduler::WaitingCount() const {
    const auto current = [](const Entry& entry) { return IsCurrent(entry); };
    return static_cast<std::size_t>(std::count_if(waiting.begin(), waiting.end(), current) +
                                    std::count_if(endOfFrame.begin(), endOfFrame.end(), current));
}

void RoutineScheduler::Resume(RoutineControl& routineRef) {
    if (!routineRef.frame || routineRef.running)
        return;
    // Keep the control alive for the whole resumption: the routine may drop every other owner.
    std::shared_ptr<RoutineControl> keep = routineRef.shared_from_this();
    RoutineControl& routine = *keep;
    routine.running = true;
    routine.frame.resume();
    routine.running = false;
    if (routine.frame.done())
        Finish(routine, false);
    else if (routine.stopRequested)
        Finish(routine, true);
}

void RoutineScheduler::Stop(RoutineControl& routine) {
    if (!routine.frame)
        return;
    routine.stopRequested = true;
    if (!routine.running) {
        std::shared_ptr<RoutineControl> keep = routine.shared_from_this();
        Finish(routine, true);
    }
}

void RoutineScheduler::Finish(RoutineControl& routine, bool stopped) {
    Routine::Handle frame = std::exchange(routine.frame, {});
    routine.ended = true;
    ++routine.waitTicket;
    std::exception_ptr exception = frame.promise().exception;
    if (RoutineRunner* runner = std::exchange(routine.runner, nullptr))
        runner->Forget(routine);
    auto waiters = std::move(routine.waiters);
    routine.waiters.clear();
    std::shared_ptr<RoutineControl> inner = routine.inner.lock();
    routine.inner.reset();
    // Destroying the frame runs the destructors of the routine's locals; it is suspended here.
    frame.destroy();
    if (stopped && inner)
        Stop(*inner);
    bool deferWaiters = stopped || exception;
    for (auto& [weakWaiter, ticket] : waiters) {
        std::shared_ptr<RoutineControl> waiter = weakWaiter.lock();
        if (!waiter || !waiter->frame || waiter->waitTicket != ticket)
            continue;
        // An ordinary end hands over at once, within the same frame; a stop (which may come
        // from an owner being torn down) or a failure wakes the waiters in the next pass.
        if (deferWaiters) {
            Instance().WaitReady(*waiter);
            continue;
        }
        try {
            Resume(*waiter);
        } catch (...) {
            // The other waiters still go on, in the next pass, while the failure propagates.
            deferWaiters = true;
            if (!exception)
                exception = std::current_exception();
        }
    }
    if (exception)
        std::rethrow_exception(exception);
}

} // namespace Loom
