#pragma once

#include "engine/routine/Routine.h"
#include "framework/runtime/Singleton.h"

namespace Loomkit::Runtime {

// The shared routine runner: runs routines for objects that are not scene components. Its
// object is kept across scene loads, so its routines outlive the scene that started them.
class RoutineManager : public Singleton<RoutineManager> {
public:
    // Starts `routine` on the shared instance (made on first use). While the application quits
    // there is none: the routine is not started and the handle is empty.
    static Loom::RoutineHandle StartRoutine(Loom::Routine routine);
    // Stops a routine started here; empty or ended handles are ignored.
    static void StopRoutine(const Loom::RoutineHandle& handle);
};

} // namespace Loomkit::Runtime
