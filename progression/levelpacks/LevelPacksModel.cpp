/*
 * Answers progression questions by setting the configuration, which says what levels exist,
 * against the saved record, which says how many stars each one earned. Whether a level is unlocked
 * is not stored but worked out from the completion of the level before it, and the current pack
 * and level follow from that. Star pack questions are passed to its own model. Local results and
 * cloud data both enter by raising stored stars, never lowering them, and are then saved.
 */
#include "progression/levelpacks/LevelPacksModel.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "framework/api/LoomApi.h"
#include "framework/context/InjectionBinder.h"
#include "framework/windows/WindowFactory.h"
#include "framework/windows/WindowModel.h"
#include "gameplay/levelpacks/LevelPacksConfig.h"
#include "progression/levelpacks/CloudSaveLoadedWindow.h"
#include "progression/levelpacks/StarPackModel.h"

#include <algorithm>
#include <stdexcept>

namespace Loomkit::LevelPacks {

namespace {
// Reads never lengthen the record: only a stored result does.
const LevelSaveData* Find(const LevelPacksSave& record, std::int32_t packID, std::int32_t levelID) {
    // The record can be shorter than the configured packs, so a missing pack or level is an
    // ordinary case and gives null, which Completed takes as not completed.
    if (packID < 0 || levelID < 0 || packID >= record.NumPacks())
        return nullptr;
    const LevelPackSaveData& pack = record.packs[static_cast<std::size_t>(packID)];
    if (levelID >= pack.NumLevels())
        return nullptr;
    return &pack.levels[static_cast<std::size_t>(levelID)];
}

bool Completed(const LevelSaveData* level) {
    return level != nullptr && level->IsCompleted();
}
} // namespace

void LevelPacksModel::Inject(Context::Injector& inject) {
    inject(loadGameplay)(levelPacksConfig)(starPackModel)(windowModel);
}

const LevelPacksConfig& LevelPacksModel::Config() const {
    if (levelPacksConfig == nullptr)
        throw std::logic_error("[LevelPacksModel] no level pack configuration");
    return *levelPacksConfig;
}

// A pack the configuration does not know counts as having 0 levels, so callers need no null check.
std::int32_t LevelPacksModel::ConfiguredLevels(std::int32_t packID) const {
    const LevelPackData* pack = Config().GetPack(packID);
    return pack == nullptr ? 0 : pack->NumLevels();
}

std::int32_t LevelPacksModel::CurrentPack() {
    // Over the configured packs rather than the record's entries: the record holds a pack only
    // once something was stored in it, and a pack just unlocked has nothing stored yet.
    // An empty pack is never the current one: the player goes on in the last unlocked pack with levels.
    const std::int32_t count = Config().NumPacks();
    // With packs of 5, 0 and 3 levels and the first one finished, packs 1 and 2 are both unlocked;
    // pack 1 is passed over and the result is 2. Pack 0 stays the answer if no unlocked pack has
    // levels.
    std::int32_t current = 0;
    for (std::int32_t p = 0; p < count && IsLevelUnlocked(p, 0); ++p)
        if (ConfiguredLevels(p) > 0)
            current = p;
    return current;
}

// Finds the first locked level and steps back one. With levels 0 and 1 of 5 completed, level 2 is
// unlocked and 3 is locked, so the result is 2. A locked pack gives 0, a fully unlocked one its
// last level, and a pack without levels -1.
std::int32_t LevelPacksModel::CurrentLevel(std::int32_t packID) {
    if (packID == StarPack::ID)
        return starPackModel->CurrentLevel();
    const std::int32_t count = ConfiguredLevels(packID);
    for (std::int32_t l = 0; l < count; ++l)
        if (!IsLevelUnlocked(packID, l))
            return std::max(0, l - 1);
    return count - 1;
}

std::optional<LevelPacksModel::Level> LevelPacksModel::CurrentLevel() {
    const std::int32_t p = CurrentPack();
    const std::int32_t l = CurrentLevel(p);
    // Turns the -1 of a pack without levels into an empty result.
    if (p < 0 || l < 0 || p >= Config().NumPacks() || l >= ConfiguredLevels(p))
        return std::nullopt;
    return Level{p, l};
}

std::optional<LevelPacksModel::Level> LevelPacksModel::NextLevel(const Level& level) {
    return NextLevel(level.first, level.second);
}

std::optional<LevelPacksModel::Level> LevelPacksModel::NextLevel(std::int32_t packID, std::int32_t levelID) {
    if (packID < 0 || levelID < 0)
        return std::nullopt;
    if (!IsLevelConfigured(packID, levelID))
        return CurrentLevel();
    std::int32_t l = levelID + 1;
    // Handled before the range check below, which counts the ordinary packs only.
    if (packID == StarPack::ID) {
        if (!starPackModel->IsLevelUnlocked(l))
            return CurrentLevel();
        return Level{packID, l};
    }
    const std::int32_t packs = Config().NumPacks();
    if (packID >= packs)
        return std::nullopt;
    // A loop rather than a single step, so packs without levels are skipped: with packs of 5, 0
    // and 3 levels, the level after (0, 4) is (2, 0). Whether that level is unlocked is not asked
    // here.
    while (l >= ConfiguredLevels(packID)) {
        ++packID;
        l = 0;
        if (packID >= packs)
            return std::nullopt;
    }
    return Level{packID, l};
}

bool LevelPacksModel::IsLevelConfigured(std::int32_t packID, std::int32_t levelID) const {
    return levelID >= 0 && levelID < ConfiguredLevels(packID);
}

std::int32_t LevelPacksModel::SetLevelCompleted(std::int32_t packID, std::int32_t levelID, std::int32_t stars) {
    if (packID == StarPack::ID) {
        starPackModel->SetLevelCompleted(levelID);
        return 0;
    }
    if (stars < 0)
        throw std::invalid_argument("[LevelPacksModel] a level is completed with 0 stars or more, not " +
                                    std::to_string(stars));
    if (levelID < 0 || levelID >= ConfiguredLevels(packID))
        throw std::invalid_argument("[LevelPacksModel] no level " + Level{packID, levelID}.ToString() +
                                    " in the level packs");
    // GetPack and GetLevel lengthen the record to reach the index, so the arguments are checked
    // first; a rejected number leaves the record as it was.
    LevelSaveData& level = *save.GetPack(packID)->GetLevel(levelID);
    const std::int32_t old = level.stars;
    level.stars = std::max(old, stars);
    // Stored before the signal goes out, so a listener that asks this model gets the new stars.
    Save();
    OnRefresh.Dispatch(packID, levelID);
    // A first completion with 2 stars returns 2 - (-1) = 3; replaying a 3 star level with 1 star
    // returns 0.
    return level.stars - old;
}

bool LevelPacksModel::IsLevelCompleted(std::int32_t packID, std::int32_t levelID) {
    if (packID == StarPack::ID)
        return starPackModel->IsLevelCompleted(levelID);
    return Completed(Find(save, packID, levelID));
}

bool LevelPacksModel::IsLevelUnlocked(std::int32_t packID, std::int32_t levelID) {
    if (packID == 0 && levelID == 0)
        return true;
    if (packID == StarPack::ID)
        return starPackModel->IsLevelUnlocked(levelID);
    if (packID < 0 || levelID < 0 || packID >= Config().NumPacks())
        return false;
    if (levelID == 0) {
        // The last level of the nearest earlier pack with levels opens the pack, so an empty pack
        // between two others does not lock every pack after it.
        for (std::int32_t previous = packID - 1; previous >= 0; --previous)
            if (const std::int32_t levels = ConfiguredLevels(previous); levels > 0)
                return Completed(Find(save, previous, levels - 1));
        // No earlier pack has levels, so nothing could open this one and it starts unlocked.
        return true;
    }
    return ConfiguredLevels(packID) > 0 && Completed(Find(save, packID, levelID - 1));
}

std::int32_t LevelPacksModel::NumCompletedLevels(std::int32_t packID) {
    if (packID == StarPack::ID)
        return starPackModel->NumCompletedLevels();
    if (packID < 0 || packID >= save.NumPacks())
        return 0;
    const auto& levels = save.packs[static_cast<std::size_t>(packID)].levels;
    // Counting stops at the first gap: completed, completed, open, completed gives 2.
    const auto end =
        std::find_if(levels.begin(), levels.end(), [](const LevelSaveData& l) { return !l.IsCompleted(); });
    return static_cast<std::int32_t>(end - levels.begin());
}

std::int32_t LevelPacksModel::NumCompletedLevels() {
    std::int32_t total = 0;
    for (std::int32_t p = 0; p < save.NumPacks(); ++p) {
        const std::int32_t count = NumCompletedLevels(p);
        if (count == 0)
            break;
        total += count;
    }
    return total;
}

std::int32_t LevelPacksModel::NumCollectedStars(std::int32_t packID, std::int32_t levelID) {
    if (packID == StarPack::ID)
        return 0;
    const LevelSaveData* level = Find(save, packID, levelID);
    // A level without a result can hold -1, which must not be taken off a sum of stars.
    return level == nullptr ? 0 : std::max(0, level->stars);
}

std::int32_t LevelPacksModel::NumCollectedStars(std::int32_t packID) {
    if (packID == StarPack::ID || packID < 0 || packID >= save.NumPacks())
        return 0;
    std::int32_t total = 0;
    for (const LevelSaveData& level : save.packs[static_cast<std::size_t>(packID)].levels)
        total += std::max(0, level.stars);
    return total;
}

std::int32_t LevelPacksModel::NumCollectedStars() {
    std::int32_t total = 0;
    // The star pack's number adds 0, as the pack overload returns early for it.
    for (std::int32_t p = 0; p < save.NumPacks(); ++p)
        total += NumCollectedStars(p);
    return total;
}

void LevelPacksModel::LoadLastSavedLevel() {
    Loom::Log::Info("Load last saved Level");
    const std::optional<Level> current = CurrentLevel();
    if (current && IsPackUnlocked(current->first) && *current != Api::LoomApi::currentLevel && loadGameplay)
        // Progress that came from a cloud save: the game goes on where the player was.
        loadGameplay->Dispatch(*current, Analytics::GameStartSource::AppStart);
    // Hidden even when nothing was loaded, since the offer has been dealt with either way.
    if (windowModel)
        windowModel->Hide<CloudSaveLoadedWindow>();
}

void LevelPacksModel::Merge(const LevelPacksSave& cloudSaveData) {
    for (std::int32_t p = 0; p < cloudSaveData.NumPacks(); ++p) {
        const LevelPackSaveData& cloudPack = cloudSaveData.packs[static_cast<std::size_t>(p)];
        for (std::int32_t l = 0; l < cloudPack.NumLevels(); ++l) {
            // Lengthens the local record where the cloud one is longer; local levels beyond the
            // cloud's stay untouched. The reference is taken anew in each round because growing a
            // list can move its entries. Local 3 against cloud 1 stays 3, and -1 against 2 becomes
            // 2.
            LevelSaveData& local = *save.GetPack(p)->GetLevel(l);
            local.stars = std::max(local.stars, cloudPack.levels[static_cast<std::size_t>(l)].stars);
        }
    }
    Loom::Log::Info("[LevelPacksModel]: Cloud data merged!");
    Save();
}

void LevelPacksModel::OnLevelDataFetched() {
    const std::optional<Level> current = CurrentLevel();
    const Level inPlay = Api::LoomApi::currentLevel;
    // A negative pack or level number means there is no level to compare with, so the window is
    // offered.
    const bool inPlayKnown = inPlay.first >= 0 && inPlay.second >= 0;
    if (current && inPlayKnown && *current == inPlay)
        return;
    // A factory set on the model takes precedence over the search through the scenes; if neither
    // yields one, no window is made.
    Windows::WindowFactory* factory =
        windowFactory != nullptr ? windowFactory : Loom::SceneManager::FindObjectOfType<Windows::WindowFactory>(true);
    if (factory != nullptr)
        factory->CreateWindow<CloudSaveLoadedWindow>().Show(0.0f);
}

} // namespace Loomkit::LevelPacks
