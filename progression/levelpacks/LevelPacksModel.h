#pragma once

#include "engine/base/CallbackList.h"
#include "framework/api/GameplaySignals.h"
#include "framework/context/Injector.h"
#include "framework/prefs/JSONSave.h"
#include "framework/windows/WindowFactory.h"
#include "framework/windows/WindowModel.h"
#include "gameplay/levelpacks/LevelPacksConfig.h"
#include "progression/levelpacks/LevelPacksSave.h"

#include <cstdint>
#include <optional>

namespace Loomkit::LevelPacks {

class StarPackModel;

// The player's progress over the ordinary packs, and the answers about progression the rest of
// the game asks: the current and the next level, what is unlocked, the levels and stars earned.
// Pack 666 is the star pack; questions about it go to the StarPackModel.
class LevelPacksModel : public Utils::Structures::JSONSave<LevelPacksSave> {
public:
    static constexpr const char* SAVE_KEY = "LevelPacks.Save";
    using Level = Gameplay::LevelID;

    Gameplay::LoadGameplaySignal* loadGameplay = nullptr;
    LevelPacksConfig* levelPacksConfig = nullptr;
    StarPackModel* starPackModel = nullptr;
    // The factory of the loaded scenes, looked up when a window is made (a context without
    // windows has none).
    Windows::WindowFactory* windowFactory = nullptr;
    Windows::WindowModel* windowModel = nullptr;
    void Inject(Context::Injector& inject);

    // (packID, levelID) after an ordinary level's result was stored.
    Loom::CallbackList<std::int32_t, std::int32_t> OnRefresh;

    LevelPacksModel() : JSONSave(SAVE_KEY) {}

    std::int32_t CurrentPack();
    std::int32_t CurrentLevel(std::int32_t packID);
    std::optional<Level> CurrentLevel();
    // The level after the given one: the next of its pack, else level 0 of the next pack with
    // levels; none after the last level of the last pack. A star level whose successor is locked
    // gives the current level of the ordinary packs, and so does a level the packs have no entry
    // for (a generated board asked for by number): the player goes on where the stored progress is.
    std::optional<Level> NextLevel(const Level& level);
    std::optional<Level> NextLevel(std::int32_t packID, std::int32_t levelID);

    // Whether the packs (the star pack for pack 666) have an entry for the level. A level without
    // one is played as a generated board; it has no progress to store.
    bool IsLevelConfigured(std::int32_t packID, std::int32_t levelID) const;

    // Keeps the better of the stored and the new stars; returns how much the stored value rose
    // (from -1 for a first completion). A star level is completed in the star pack (returns 0).
    std::int32_t SetLevelCompleted(std::int32_t packID, std::int32_t levelID, std::int32_t stars);
    bool IsLevelCompleted(std::int32_t packID, std::int32_t levelID);
    bool IsLevelUnlocked(std::int32_t packID, std::int32_t levelID);
    bool IsPackUnlocked(std::int32_t packID) { return IsLevelUnlocked(packID, 0); }

    // The leading run of completed levels of a pack; over all packs, up to the first pack without one.
    std::int32_t NumCompletedLevels(std::int32_t packID);
    std::int32_t NumCompletedLevels();
    // Stars collected on one level, over a pack, over every ordinary pack (star levels add none).
    std::int32_t NumCollectedStars(std::int32_t packID, std::int32_t levelID);
    std::int32_t NumCollectedStars(std::int32_t packID);
    std::int32_t NumCollectedStars();

    // Loads the current level (after cloud data arrived) unless it is in play, and closes the
    // window that offered it.
    void LoadLastSavedLevel();
    // Takes the better of the local and the cloud value for every level of the cloud record.
    void Merge(const LevelPacksSave& cloudSaveData);
    // Offers the current level when it is not the one in play.
    void OnLevelDataFetched();

    const LevelPacksConfig& Config() const;

private:
    std::int32_t ConfiguredLevels(std::int32_t packID) const;
    LevelSaveData* Stored(std::int32_t packID, std::int32_t levelID);
};

} // namespace Loomkit::LevelPacks
