/*
 * Stores a pack's levels and caches the sum of their stars. GetLevel answers a bad id with null,
 * while the list's own access throws. SetLevel drops the cached sum and takes a new revision, by
 * which sums over several packs notice the change.
 */
#include "gameplay/levelpacks/LevelPackData.h"

#include <atomic>
#include <limits>
#include <stdexcept>

namespace Loomkit::LevelPacks {

std::size_t LevelPackDataList::CheckedIndex(std::int32_t index) const {
    if (index < 0 || index >= Count())
        throw std::out_of_range("LevelPackDataList: index " + std::to_string(index) + " outside 0.." +
                                std::to_string(Count() - 1));
    return static_cast<std::size_t>(index);
}

const LevelConfig* LevelPackData::GetLevel(std::int32_t levelID) const {
    if (levelID < 0 || levelID >= NumLevels())
        return nullptr;
    return levels[levelID];
}

void LevelPackData::SetLevel(std::int32_t id, std::unique_ptr<LevelConfig> level) {
    // In a pack of 5 levels, ids 5, 9 and -1 all append at index 5.
    if (id >= 0 && id < NumLevels())
        levels.Set(id, std::move(level));
    else
        levels.Add(std::move(level));
    totalStars = -1;
    revision = NextRevision();
}

std::uint64_t LevelPackData::NextRevision() {
    // One counter serves all packs, so no two calls return the same number, even from different
    // threads.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

std::int32_t LevelPackData::TotalStars() const {
    if (totalStars < 0) {
        totalStars = 0;
        for (const auto& level : levels)
            if (level)
                totalStars += level->stars;
    }
    return totalStars;
}

std::int32_t StarPackData::GetNumStarsToUnlock(std::int32_t levelID) const {
    if (levelID < 0 || static_cast<std::size_t>(levelID) >= starsToUnlock.size())
        return std::numeric_limits<std::int32_t>::max();
    return starsToUnlock[static_cast<std::size_t>(levelID)];
}

} // namespace Loomkit::LevelPacks
