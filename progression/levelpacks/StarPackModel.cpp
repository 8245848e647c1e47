/*
 * Answers which star levels are open and records the completed ones. Whether a level is open is
 * worked out at each question from the stars collected in the ordinary packs and the configured
 * threshold, so the save holds completions only. Questions about completion check the id against
 * the length of the saved list first, since GetLevel would grow the record.
 */
#include "progression/levelpacks/StarPackModel.h"

#include "framework/context/InjectionBinder.h"
#include "gameplay/levelpacks/LevelPacksConfig.h"
#include "progression/levelpacks/LevelPacksModel.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Loomkit::LevelPacks {

void StarPackModel::Inject(Context::Injector& inject) {
    inject(levelPacksConfig)(levelPacksModel);
}

std::int32_t StarPackModel::NumStarLevels() const {
    return levelPacksConfig == nullptr ? 0 : levelPacksConfig->starPack.NumLevels();
}

bool StarPackModel::IsLevelUnlocked(std::int32_t levelID) const {
    if (levelID < 0 || levelPacksConfig == nullptr)
        return false;
    return levelPacksModel->NumCollectedStars() >= levelPacksConfig->starPack.GetNumStarsToUnlock(levelID);
}

std::int32_t StarPackModel::CurrentLevel() const {
    const std::int32_t count = NumStarLevels();
    for (std::int32_t l = 0; l < count; ++l) {
        const bool completed = l < save.NumLevels() && save.levels[static_cast<std::size_t>(l)].IsCompleted();
        // With thresholds 10, 20 and 30 and 25 stars collected, level 1 is open and level 2
        // locked, so the result is 1, or -1 once level 1 is completed, even if level 0 is not. For
        // the last level, l + 1 is one past the configured levels.
        if (IsLevelUnlocked(l) && !IsLevelUnlocked(l + 1) && !completed)
            return l;
    }
    return -1;
}

void StarPackModel::SetLevelCompleted(std::int32_t levelID) {
    if (levelID < 0 || levelID >= NumStarLevels())
        throw std::invalid_argument("[StarPackModel] no star level " + std::to_string(levelID));
    // Stars 0 marks the level completed, as a fresh entry holds -1. It is stored before the
    // dispatch, so listeners already find it completed.
    save.GetLevel(levelID)->stars = 0;
    Save();
    OnRefresh.Dispatch(levelID);
}

bool StarPackModel::IsLevelCompleted(std::int32_t levelID) {
    return levelID >= 0 && levelID < save.NumLevels() && save.levels[static_cast<std::size_t>(levelID)].IsCompleted();
}

std::int32_t StarPackModel::NumCompletedLevels() const {
    return static_cast<std::int32_t>(
        std::count_if(save.levels.begin(), save.levels.end(), [](const LevelSaveData& l) { return l.IsCompleted(); }));
}

// With thresholds 10, 20 and 30 and 25 stars, this gives threshold 30 and previous 20, from which
// the two methods below report 10 stars to the next level and 5 of them collected. `threshold` is
// written only when the result is true.
bool StarPackModel::FindFirstLocked(std::int32_t& threshold, std::int32_t& previous) const {
    previous = 0;
    const std::int32_t count = NumStarLevels();
    for (std::int32_t l = 0; l < count; ++l) {
        const std::int32_t needed = levelPacksConfig->starPack.GetNumStarsToUnlock(l);
        if (!IsLevelUnlocked(l)) {
            // A level without a threshold never opens: there is nothing to collect towards.
            if (needed == std::numeric_limits<std::int32_t>::max())
                return false;
            threshold = needed;
            return true;
        }
        previous = needed;
    }
    return false;
}

std::int32_t StarPackModel::TotalStarsToNextLevel() const {
    std::int32_t threshold = 0, previous = 0;
    return FindFirstLocked(threshold, previous) ? threshold - previous : 0;
}

std::int32_t StarPackModel::CurrentStarsToNextLevel() const {
    std::int32_t threshold = 0, previous = 0;
    return FindFirstLocked(threshold, previous) ? levelPacksModel->NumCollectedStars() - previous : 0;
}

} // namespace Loomkit::LevelPacks
