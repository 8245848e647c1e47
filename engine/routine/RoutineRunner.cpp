#include "engine/routine/RoutineRunner.h"

#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <stdexcept>

namespace Loom {

RoutineRunner::~RoutineRunner() {
    StopAllRoutines();
    // Routines running right now stop at their next wait; they no longer have an owner.
    for (auto& routine : routines)
        routine->runner = nullptr;
}

RoutineHandle RoutineRunner::StartRoutine(Routine routine) {
    if (!routine.Valid())
        throw std::invalid_argument("RoutineRunner::StartRoutine: empty routine");
    auto control = std::make_shared<RoutineControl>();
    control->frame = routine.Release();
    control->frame.promise().control = control.get();
    control->runner = this;
    routines.push_back(control);
    RoutineHandle handle(control);
    RoutineScheduler::Resume(*control);
    return handle;
}

void RoutineRunner::StopRoutine(const RoutineHandle& handle) {
    auto control = handle.Lock();
    if (!control || !control->frame)
        return;
    if (control->runner != this)
        throw std::invalid_argument("RoutineRunner::StopRoutine: the routine belongs to another runner");
    RoutineScheduler::Stop(*control);
}

void RoutineRunner::StopAllRoutines() {
    // Stopping runs destructors of the routines' locals, which may start or stop routines here:
    // work on a copy and repeat until nothing stoppable is left.
    for (;;) {
        std::vector<std::shared_ptr<RoutineControl>> current;
        for (auto& routine : routines)
            if (!routine->stopRequested)
                current.push_back(routine);
        if (current.empty())
            return;
        for (auto& routine : current)
            RoutineScheduler::Stop(*routine);
    }
}

void RoutineRunner::Forget(RoutineControl& routine) {
    auto it = std::find_if(routines.begin(), routines.end(), [&](const auto& r) { return r.get() == &routine; });
    if (it != routines.end())
        routines.erase(it);
}

} // namespace Loom
