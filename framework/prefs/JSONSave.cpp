#include "framework/prefs/JSONSave.h"

#include "framework/runtime/RoutineManager.h"

#include <algorithm>
#include <vector>

namespace Loomkit::Utils::Structures {

namespace {
std::vector<PendingSave*>& LiveSaves() {
    static std::vector<PendingSave*> saves;
    return saves;
}
} // namespace

PendingSave::PendingSave() {
    LiveSaves().push_back(this);
}

PendingSave::~PendingSave() {
    std::erase(LiveSaves(), this);
}

void PendingSave::FlushAll() {
    // Copied, so a record made or destroyed while flushing cannot disturb the walk.
    const std::vector<PendingSave*> saves = LiveSaves();
    for (PendingSave* save : saves)
        save->Flush();
}

Loom::RoutineHandle StartSaveRoutine(Loom::Routine routine) {
    return Runtime::RoutineManager::StartRoutine(std::move(routine));
}

} // namespace Loomkit::Utils::Structures
