#include "services/cloudsave/CloudSaveModule.h"

#include "economy/economy/EconomyModel.h"
#include "engine/base/Log.h"
#include "framework/runtime/RoutineManager.h"
#include "progression/levelpacks/LevelPacksModel.h"

namespace Loomkit::CloudSave {

using Brightmoor::CloudSave::CloudSaveData;
using Brightmoor::CloudSave::CloudSaveManager;

CloudSaveModule::~CloudSaveModule() {
    startSync.Stop();
    provider.reset();
    for (auto& remove : unsubscribe)
        remove();
}

void CloudSaveModule::Initialize() {
    CloudSaveManager* manager = CloudSaveManager::Instance();
    if (manager == nullptr)
        return;
    auto& levelPacks = GetInstance<LevelPacks::LevelPacksModel>();
    auto& economy = GetInstance<Economy::EconomyModel>();
    const auto merged = manager->MergeDataEvent.Add([&levelPacks, &economy](const CloudSaveData& data) {
        levelPacks.Merge(data.levelSaveData);
        economy.Merge(data.economySaveData);
    });
    const auto fetched = manager->OnDataFetched.Add([&levelPacks, &economy] {
        levelPacks.OnLevelDataFetched();
        economy.OnLevelDataFetched();
    });
    Loom::Weak<CloudSaveManager> weak = manager;
    unsubscribe.push_back([weak, merged, fetched] {
        if (weak) {
            weak->MergeDataEvent.Remove(merged);
            weak->OnDataFetched.Remove(fetched);
        }
    });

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
            CloudSaveData data;
            data.levelSaveData = levelPacks.save;
            data.economySaveData = economy.save;
            return data;
        });
    Loom::Log::Info("[CloudSave] Keeping the save in " + provider->File().string());
    auto* made = provider.get();
    const auto packs = levelPacks.OnRefresh.Add([made](std::int32_t, std::int32_t) { made->ScheduleWrite(); });
    const auto hints = economy.OnHintsRefresh.Add([made] { made->ScheduleWrite(); });
    const auto skins = economy.OnSkinsRefresh.Add([made] { made->ScheduleWrite(); });
    unsubscribe.push_back([&levelPacks, &economy, packs, hints, skins] {
        levelPacks.OnRefresh.Remove(packs);
        economy.OnHintsRefresh.Remove(hints);
        economy.OnSkinsRefresh.Remove(skins);
    });
    startSync = Runtime::RoutineManager::StartRoutine(SyncAfterStart());
}

Loom::Routine CloudSaveModule::SyncAfterStart() {
    co_await Loom::NextFrame();
    if (provider)
        provider->Sync();
}

} // namespace Loomkit::CloudSave
