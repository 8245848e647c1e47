/*
 * Forwards the static calls to the routine functions that the shared instance inherits from
 * Component.
 */
#include "framework/runtime/RoutineManager.h"

namespace Loomkit::Runtime {

Loom::RoutineHandle RoutineManager::StartRoutine(Loom::Routine routine) {
    RoutineManager* manager = Instance();
    if (!manager) {
        Loom::Log::Warning("[Routine] RoutineManager.StartRoutine while quitting: the routine is not started");
        return {};
    }
    // Without the `Component::` qualifier, the name would find this static function again and
    // recurse.
    return manager->Component::StartRoutine(std::move(routine));
}

void RoutineManager::StopRoutine(const Loom::RoutineHandle& handle) {
    // Tested first, so that an empty or ended handle does not make Instance() create a manager.
    if (!handle.IsRunning())
        return;
    if (RoutineManager* manager = Instance())
        manager->Component::StopRoutine(handle);
}

} // namespace Loomkit::Runtime
