#pragma once

#include "engine/routine/Routine.h"
#include "framework/prefs/CustomPP.h"
#include "framework/prefs/JSONSave.h"
#include "services/cloudsave/CloudSaveManager.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Brightmoor::CloudSave {

// Keeps the player's progress in a folder that a sync service shares between machines: the file
// "Game.save" there holds the whole record with the time it was written and the machine that wrote
// it. A copy newer than the last one this install wrote or merged is merged through the cloud save
// manager's hooks (best stars per level, the union of skins, the larger balance); the merged state
// is then written back, to a temporary file renamed over the old one. A file that cannot be read
// (damaged, cut short, not ours) is logged and left as it is: nothing of it is merged and it is
// not overwritten.
class FolderCloudSaveProvider : public Loomkit::Utils::Structures::PendingSave {
public:
    static constexpr const char* FORMAT = "loom-save";
    static constexpr int VERSION = 1;
    // Far above any player's record.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 16u << 20;
    // Seconds between a change and its write, coalescing the changes in between.
    static constexpr float WRITE_DELAY = 1.0f;
    // Milliseconds since 1970 (as text) of the copy last written or merged here.
    static constexpr const char* LAST_SYNC_KEY = "CloudSave.LastSync";
    // This install's id, written into each copy.
    static constexpr const char* DEVICE_KEY = "CloudSave.DeviceID";
    // The folder, when no --sync-dir is given.
    static constexpr const char* FOLDER_KEY = "Loomkit.CloudSave.SyncFolder";

    // `snapshot` gives the state to write (the models' records as they are now).
    FolderCloudSaveProvider(std::filesystem::path folder, CloudSaveManager& manager,
                            std::function<CloudSaveData()> snapshot);
    ~FolderCloudSaveProvider() override;

    const std::filesystem::path& File() const { return file; }

    // Merges a newer copy (announcing it with the manager's hooks), then writes the state.
    // False when the folder's file could not be used (and was left alone).
    bool Sync();
    // A write WRITE_DELAY seconds from now, unless one is pending.
    void ScheduleWrite();
    void Flush() override;

    // What the folder holds: none for no file; throws std::invalid_argument for a file that is not
    // a complete copy of ours.
    struct Copy {
        std::int64_t savedAt = 0;
        std::string device;
        CloudSaveData data;
    };
    std::optional<Copy> Read() const;

private:
    bool MergeNewer();
    void Write();
    Loom::Routine WriteLater();

    std::filesystem::path folder;
    std::filesystem::path file;
    CloudSaveManager& manager;
    std::function<CloudSaveData()> snapshot;
    Loomkit::Prefs::StringPP lastSync{LAST_SYNC_KEY};
    Loomkit::Prefs::StringPP deviceID{DEVICE_KEY};
    // The folder's file could not be read: it stays untouched for the rest of the run.
    bool blocked = false;
    bool writeScheduled = false;
    Loom::RoutineHandle pending;
};

} // namespace Brightmoor::CloudSave
