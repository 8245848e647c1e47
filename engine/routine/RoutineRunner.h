#pragma once

#include "engine/routine/Routine.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Loom {

// Owns started routines. Components and the shared routine runner each hold one; destroying
// it stops every routine it still owns (a routine running at that moment stops at its next wait).
class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Starts `routine`: runs it at once up to its first wait. The handle reports whether it
    // still runs. An empty routine throws std::invalid_argument.
    RoutineHandle StartRoutine(Routine routine);
    // Stops one of this runner's routines. Empty or ended handles are ignored; a running
    // routine of another runner throws std::invalid_argument.
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Routines started here that have not ended.
    std::size_t RoutineCount() const { return routines.size(); }

    // Called by the scheduler when a routine of this runner ends.
    void Forget(RoutineControl& routine);

private:
    std::vector<std::shared_ptr<RoutineControl>> routines;
};

} // namespace Loom
