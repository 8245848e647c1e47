/*
 * Defines the manager's save routine, which finishes without doing any work.
 */
#include "services/cloudsave/CloudSaveManager.h"

namespace Brightmoor::CloudSave {

Loom::Routine CloudSaveManager::SaveRoutine() { co_return; }

} // namespace Brightmoor::CloudSave
