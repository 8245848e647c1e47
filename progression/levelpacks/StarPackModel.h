#pragma once

#include "engine/base/CallbackList.h"
#include "framework/context/Injector.h"
#include "framework/prefs/JSONSave.h"
#include "gameplay/levelpacks/LevelPacksConfig.h"
#include "progression/levelpacks/LevelPacksSave.h"

#include <cstdint>

namespace Loomkit::LevelPacks {

class LevelPacksModel;

// The player's progress in the star pack, whose levels unlock by the stars collected in the
// ordinary packs. Star levels record completion only (stars 0).
class StarPackModel : public Utils::Structures::JSONSave<LevelPackSaveData> {
public:
    static constexpr const char* SAVE_KEY = "StarPack.Save";

    LevelPacksConfig* levelPacksConfig = nullptr;
    LevelPacksModel* levelPacksModel = nullptr;
    void Inject(Context::Injector& inject);

    // (levelID) after a star level was completed.
    Loom::CallbackList<std::int32_t> OnRefresh;

    StarPackModel() : JSONSave(SAVE_KEY) {}

    bool IsLevelUnlocked(std::int32_t levelID) const;
    // The unlocked, not completed star level whose successor is still locked; -1 when there is none.
    std::int32_t CurrentLevel() const;
    void SetLevelCompleted(std::int32_t levelID);
    bool IsLevelCompleted(std::int32_t levelID);
    // Completed entries over the whole record (not a leading run).
    std::int32_t NumCompletedLevels() const;
    // Stars between the threshold of the last unlocked star level and the first locked one
    // (0 when every star level is unlocked), and how many of them are collected.
    std::int32_t TotalStarsToNextLevel() const;
    std::int32_t CurrentStarsToNextLevel() const;

private:
    std::int32_t NumStarLevels() const;
    // The first locked star level and the threshold before it; nothing when every level is unlocked.
    bool FindFirstLocked(std::int32_t& threshold, std::int32_t& previous) const;
};

} // namespace Loomkit::LevelPacks
