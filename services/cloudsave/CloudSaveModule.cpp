/*
 * Joins the cloud save manager's hooks to the level and economy models and, when a folder is
 * configured, builds the provider that mirrors their records there. Incoming data passes from the
 * provider through the manager to the models; outgoing data starts with a model's refresh signal,
 * which schedules a write that takes a snapshot of both records.
 */
#include "services/cloudsave/CloudSaveModule.h"

#include "economy/economy/EconomyModel.h"
#include "engine/base/Log.h"
#include "framework/runtime/RoutineManager.h"
#include "progression/levelpacks/LevelPacksModel.h"

namespace Loomkit::CloudSave {

using Brightmoor::CloudSave::CloudSaveData;
using Brightmoor::CloudSave::CloudSaveManager;

// The start routine is stopped first, so it cannot resume on a module that is gone. The provider
// goes while the connections still stand, so a merge made by its last flush still reaches the
// models.
CloudSaveModule::~CloudSaveModule() {
    startSync.Stop();
    provider.reset();
}

void CloudSaveModule::Initialize() {
    CloudSaveManager* manager = CloudSaveManager::Instance();
    if (manager == nullptr)
        return;
    auto& levelPacks = GetInstance<LevelPacks::LevelPacksModel>();
    auto& economy = GetInstance<Economy::EconomyModel>();
    connections.push_back(manager->MergeDataEvent.Add([&levelPacks, &economy](const CloudSaveData& data) {
        levelPacks.Merge(data.levelSaveData);
        economy.Merge(data.economySaveData);
    }));
    connections.push_back(manager->OnDataFetched.Add([&levelPacks, &economy] {
        levelPacks.OnLevelDataFetched();
        economy.OnLevelDataFetched();
    }));

    // The command line wins over the stored setting, and an empty setting counts as none. Without
    // a folder the merge hooks above stay connected, but no provider is made.
    std::optional<std::filesystem::path> folder = syncFolder;
    if (!folder) {
        const std::optional<std::string> stored =
            Prefs::StringPP(Brightmoor::CloudSave::FolderCloudSaveProvider::FOLDER_KEY).Value();
        if (stored && !stored->empty())
            folder = *stored;
    }
    if (!folder)
        return;
    provider = std::make_unique<Brightmoor::CloudSave::FolderCloudSaveProvider>(
        *folder, *manager, [&levelPacks, &economy] {
            // Runs at each write, so the file gets the records as they are then, not as they were
            // at start-up.
            CloudSaveData data;
            data.levelSaveData = levelPacks.save;
            data.economySaveData = economy.save;
            return data;
        });
    Loom::Log::Info("[CloudSave] Keeping the save in " + provider->File().string());
    auto* made = provider.get();
    connections.push_back(levelPacks.OnRefresh.Add([made](std::int32_t, std::int32_t) { made->ScheduleWrite(); }));
    connections.push_back(economy.OnHintsRefresh.Add([made] { made->ScheduleWrite(); }));
    connections.push_back(economy.OnSkinsRefresh.Add([made] { made->ScheduleWrite(); }));
    startSync = Runtime::RoutineManager::StartRoutine(SyncAfterStart());
}

Loom::Routine CloudSaveModule::SyncAfterStart() {
    co_await Loom::NextFrame();
    if (provider)
        provider->Sync();
}

} // namespace Loomkit::CloudSave
