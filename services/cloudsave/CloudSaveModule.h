#pragma once

#include "engine/base/CallbackList.h"
#include "engine/routine/Routine.h"
#include "framework/context/ContextModule.h"
#include "services/cloudsave/FolderCloudSaveProvider.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace Loomkit::CloudSave {

// Connects the cloud save manager's hooks to the models' merges, and, when a sync folder is
// given (--sync-dir, else the stored setting), keeps the player's save there: merged in the first
// frame after start-up (the board of the level asked for is on its way; a merged progress that
// makes another level current offers it), written a second after each change and at quit.
class CloudSaveModule : public Context::ContextModule {
public:
    // The folder the command line names; none leaves the stored setting in charge.
    static inline std::optional<std::filesystem::path> syncFolder;

    ~CloudSaveModule() override;
    void Initialize() override;

    Brightmoor::CloudSave::FolderCloudSaveProvider* Provider() const { return provider.get(); }

private:
    Loom::Routine SyncAfterStart();

    std::unique_ptr<Brightmoor::CloudSave::FolderCloudSaveProvider> provider;
    // Declared after the provider their callbacks reach, so they go before it.
    std::vector<Loom::Connection> connections;
    Loom::RoutineHandle startSync;
};

} // namespace Loomkit::CloudSave
