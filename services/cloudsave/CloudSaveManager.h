#pragma once

#include "engine/base/CallbackList.h"
#include "engine/routine/Routine.h"
#include "framework/runtime/Singleton.h"
#include "services/cloudsave/CloudSaveData.h"

#include <string>

namespace Loomkit::CloudSave {

// The cloud save's signals; none yet.
class CloudSaveSignals {};

} // namespace Loomkit::CloudSave

namespace Brightmoor::CloudSave {

// The seam of a remote save service. It talks to no service itself: a provider behind it (the
// folder provider of this game) delivers a record through MergeDataEvent, which the models merge,
// and then OnDataFetched, on which they announce their merged state.
class CloudSaveManager : public Loomkit::Runtime::Singleton<CloudSaveManager> {
public:
    static constexpr const char* SAVE_KEY = "Game.save";

    CloudSaveData saveData;
    CloudSaveData& SaveData() { return saveData; }
    bool isBusy = false;
    Loom::CallbackList<> OnDataFetched;
    Loom::CallbackList<const CloudSaveData&> MergeDataEvent;
    bool initialized = false;
    bool Initialized() const { return initialized; }

    void Initialize() {}
    void Merge(const CloudSaveData&) {}
    void Save(bool) {}
    void CloudSaveLoaded(const std::string&) {}
    Loom::Routine SaveRoutine();
    void InstantSave() {}
    void SetBusy() { isBusy = true; }
    void OnLoadCompleted(bool) { isBusy = false; }
    void OnSaveCompleted(bool) { isBusy = false; }
};

} // namespace Brightmoor::CloudSave
