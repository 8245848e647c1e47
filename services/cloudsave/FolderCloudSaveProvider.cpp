/*
 * Mirrors the save into one JSON file and merges copies that other installs left there. Sync and
 * Flush both go through MergeNewer before Write, so foreign progress is in the models when the
 * snapshot replaces the file. The stored lastSync time decides what counts as newer, and both
 * merging and writing move it on. Once a file is refused, blocked stops further merges, schedules
 * and writes.
 */
#include "services/cloudsave/FolderCloudSaveProvider.h"

#include "engine/app/WallClock.h"
#include "engine/base/JsonInput.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

#include <fstream>
#include <unistd.h>

namespace Brightmoor::CloudSave {

using Loomkit::Utils::Structures::OrderedJson;

namespace {

std::int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Loom::WallClock::Now().time_since_epoch()).count();
}

// Missing, empty, non-numeric or out-of-range text counts as 0, so a copy with any positive time
// is then newer.
std::int64_t StoredMilliseconds(const std::optional<std::string>& text) {
    if (!text || text->empty())
        return 0;
    try {
        return std::stoll(*text);
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

// The file path is built from the folder member, so folder must stay declared before file. An
// install without an id gets one here and keeps it in the preferences.
FolderCloudSaveProvider::FolderCloudSaveProvider(std::filesystem::path folderPath, CloudSaveManager& manager,
                                                 std::function<CloudSaveData()> snapshot)
    : folder(std::move(folderPath)), file(folder / CloudSaveManager::SAVE_KEY), manager(manager),
      snapshot(std::move(snapshot)) {
    if (!deviceID.Value() || deviceID.Value()->empty()) {
        // Not secret, only told apart: the clock and the random source are enough.
        deviceID.Value(std::optional<std::string>(std::to_string(NowMilliseconds()) + "-" +
                                                  std::to_string(Loom::Random::Range(0, 1 << 30))));
    }
}

// Writes a change still waiting for its delay. An exception leaving a destructor would end the
// program, so it is logged instead.
FolderCloudSaveProvider::~FolderCloudSaveProvider() {
    try {
        Flush();
    } catch (const std::exception& error) {
        Loom::Log::Error(std::string("[CloudSave] ") + file.string() + ": pending write lost: " + error.what());
    }
}

std::optional<FolderCloudSaveProvider::Copy> FolderCloudSaveProvider::Read() const {
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return std::nullopt;
    OrderedJson json;
    try {
        json = Loom::JsonInput::ReadFile(file, MAX_FILE_BYTES);
    } catch (const Loom::JsonInputError& problem) {
        // Rethrown as the one type that MergeNewer catches, so damaged JSON blocks the file just
        // as a wrong format does.
        throw std::invalid_argument(problem.what());
    }
    const std::string name = file.string();
    if (!json.is_object() || json.value("format", std::string()) != FORMAT)
        throw std::invalid_argument(name + ": not a save of this game");
    if (!json.contains("version") || !json["version"].is_number_integer() || json["version"].get<int>() != VERSION)
        throw std::invalid_argument(name + ": a save of another version of this game");
    if (!json.contains("savedAt") || !json["savedAt"].is_number_integer() || !json.contains("data"))
        throw std::invalid_argument(name + ": the save's time or data is missing");
    Copy copy;
    copy.savedAt = json["savedAt"].get<std::int64_t>();
    if (json.contains("device") && json["device"].is_string())
        copy.device = json["device"].get<std::string>();
    // Read whole into a fresh record first: a copy is merged completely or not at all.
    Loomkit::Utils::Structures::ReadJsonObject(json["data"], copy.data, "$.data");
    return copy;
}

// True means the file may be replaced, not that something was merged: a missing file or an old
// copy also gives true.
bool FolderCloudSaveProvider::MergeNewer() {
    if (blocked)
        return false;
    std::optional<Copy> copy;
    try {
        copy = Read();
    } catch (const std::invalid_argument& problem) {
        Loom::Log::Warning(std::string("[CloudSave] ") + problem.what() + "; the file is left as it is");
        blocked = true;
        return false;
    }
    // With lastSync at 1000, a copy saved at 1000 is skipped and one saved at 1001 is merged.
    if (!copy || copy->savedAt <= StoredMilliseconds(lastSync.Value()))
        return true;
    Loom::Log::Info("[CloudSave] Merging the save written by " + (copy->device.empty() ? "another install" : copy->device) +
                    " from " + file.string());
    manager.MergeDataEvent.Dispatch(copy->data);
    // Recorded only after the merge, so a merge that throws leaves the copy counting as newer.
    lastSync.Value(std::optional<std::string>(std::to_string(copy->savedAt)));
    manager.OnDataFetched.Dispatch();
    return true;
}

bool FolderCloudSaveProvider::Sync() {
    if (!MergeNewer())
        return false;
    Write();
    return !blocked;
}

// Later changes do not extend the wait: changes at 0.0, 0.4 and 0.9 seconds share the write due at
// 1.0.
void FolderCloudSaveProvider::ScheduleWrite() {
    if (writeScheduled || blocked)
        return;
    // Set before the routine starts, because Flush does nothing without it.
    writeScheduled = true;
    pending = Loomkit::Utils::Structures::StartSaveRoutine(WriteLater());
    if (!pending.IsRunning() && writeScheduled) // no routine runner: the application is quitting
        Flush();
}

Loom::Routine FolderCloudSaveProvider::WriteLater() {
    co_await Loom::WaitForSeconds(WRITE_DELAY);
    Flush();
}

void FolderCloudSaveProvider::Flush() {
    pending.Stop();
    if (!std::exchange(writeScheduled, false))
        return;
    // Another machine may have written since: its progress joins ours before the file is replaced.
    if (MergeNewer())
        Write();
}

void FolderCloudSaveProvider::Write() {
    if (blocked)
        return;
    // Must exceed lastSync even if the clock runs behind, or installs that merged the previous
    // copy would ignore this one: clock 5000 and lastSync 9000 give 9001.
    const std::int64_t savedAt = std::max(NowMilliseconds(), StoredMilliseconds(lastSync.Value()) + 1);
    OrderedJson json = OrderedJson::object();
    json["format"] = FORMAT;
    json["version"] = VERSION;
    json["savedAt"] = savedAt;
    json["device"] = deviceID.Value().value_or("");
    json["data"] = Loomkit::Utils::Structures::ToJsonObject(snapshot());
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Placed in the same folder so that the rename stays within one file system; the process id
    // keeps two running games from sharing a temporary file.
    const std::filesystem::path temporary =
        folder / ("." + file.filename().string() + ".tmp-" + std::to_string(static_cast<long>(::getpid())));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << json.dump() << '\n';
        // Pushes the buffered text out so that a full disk shows in the check below. A folder that
        // could not be created shows there too, as a stream that never opened.
        out.flush();
        if (!out) {
            std::filesystem::remove(temporary, error);
            Loom::Log::Warning("[CloudSave] " + file.string() + ": cannot be written");
            return;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        Loom::Log::Warning("[CloudSave] " + file.string() + ": cannot be written (" + error.message() + ")");
        return;
    }
    // Reached only once the new file is in place; from then on our own copy no longer counts as
    // newer.
    lastSync.Value(std::optional<std::string>(std::to_string(savedAt)));
}

} // namespace Brightmoor::CloudSave
