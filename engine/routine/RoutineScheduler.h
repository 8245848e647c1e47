#pragma once

#include "engine/app/FrameLoop.h"
#include "engine/routine/Routine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Loom {

// Resumes waiting routines from the main frame loop: timed and one-frame waits (and routines
// made ready by an ended routine or a finished operation) in the Routines phase, end-of-frame
// waits in the EndOfFrame phase. Within a phase, routines resume in the order their waits began,
// so runs with a fixed time step are deterministic. A wait begun during a phase's pass is served
// in a later pass. The wait lists keep their capacity, so waiting does not allocate once warm.
class RoutineScheduler {
public:
    static RoutineScheduler& Instance();

    // Plugs the scheduler into `loop` (the main loop does this by itself).
    explicit RoutineScheduler(FrameLoop& loop);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    void WaitSeconds(RoutineControl& routine, float seconds);
    void WaitNextFrame(RoutineControl& routine);
    void WaitEndOfFrame(RoutineControl& routine);
    // Resumes the routine in the next Routines phase, whatever the frame.
    void WaitReady(RoutineControl& routine);

    // Runs `routine` until it next suspends, then ends or stops it as needed. Does nothing for
    // a routine that already ended or is running right now.
    static void Resume(RoutineControl& routine);
    // Stops a routine: at once when it is suspended, at its next suspension when it is running.
    static void Stop(RoutineControl& routine);

    // Routines currently waiting on a timed, frame or end-of-frame wait.
    std::size_t WaitingCount() const;

    // Runs one pass of each kind; the main loop calls these from its phases.
    void ResumeRoutines();
    void ResumeEndOfFrame();

private:
    struct Entry {
        std::shared_ptr<RoutineControl> routine;
        std::uint64_t ticket;
        int afterFrame;   // resumable only in a frame later than this
        double untilTime; // and at or after this game time
    };
    static std::uint64_t BeginWait(RoutineControl& routine);
    static void Finish(RoutineControl& routine, bool stopped);
    static bool IsCurrent(const Entry& entry);

    FrameLoop& loop;
    std::vector<Entry> waiting;
    std::vector<Entry> endOfFrame;
    SystemHandle routinesSystem;
    SystemHandle endOfFrameSystem;
};

} // namespace Loom
