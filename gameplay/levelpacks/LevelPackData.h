#pragma once

#include "core/LevelConfig.h"
#include "engine/base/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Loomkit::LevelPacks {

// The ordered level entries of one pack. An entry may be empty (a level still to be baked, or
// one whose authored entry could not be read).
class LevelPackDataList {
public:
    std::int32_t Count() const { return static_cast<std::int32_t>(entries.size()); }
    // Null for an empty entry; throws std::out_of_range outside 0 .. Count() - 1.
    const LevelConfig* operator[](std::int32_t index) const { return entries.at(CheckedIndex(index)).get(); }
    void Add(std::unique_ptr<LevelConfig> level) { entries.push_back(std::move(level)); }
    void Set(std::int32_t index, std::unique_ptr<LevelConfig> level) {
        entries.at(CheckedIndex(index)) = std::move(level);
    }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::size_t CheckedIndex(std::int32_t index) const;
    std::vector<std::unique_ptr<LevelConfig>> entries;
};

// One level pack of the configuration.
class LevelPackData {
public:
    std::string title;
    Loom::Color color = Loom::Color::White();
    LevelPackDataList levels;

    // Null outside 0 .. NumLevels() - 1 and for an empty entry.
    const LevelConfig* GetLevel(std::int32_t levelID) const;
    std::int32_t NumLevels() const { return levels.Count(); }
    // Replaces entry `id` when it exists, otherwise appends (the baking tool fills packs this way).
    void SetLevel(std::int32_t id, std::unique_ptr<LevelConfig> level);
    // The sum of `stars` over the non-empty entries, computed on first use.
    std::int32_t TotalStars() const;
    // Changes on every SetLevel and differs between packs made separately, so whoever caches a
    // sum over packs can tell that one of them changed.
    std::uint64_t Revision() const { return revision; }

private:
    static std::uint64_t NextRevision();

    // -1 until computed; SetLevel resets it.
    mutable std::int32_t totalStars = -1;
    std::uint64_t revision = NextRevision();
};

// The star pack: its levels unlock by the total of stars collected in the ordinary packs.
class StarPackData : public LevelPackData {
public:
    // Stars needed for each star level by index, non-decreasing.
    std::vector<std::int32_t> starsToUnlock;

    // 2147483647 (never) for a level without a threshold.
    std::int32_t GetNumStarsToUnlock(std::int32_t levelID) const;
};

// Holds only the star pack's fixed pack id.
class StarPack {
public:
    static constexpr std::int32_t ID = 666;
    StarPack() = delete;
};

} // namespace Loomkit::LevelPacks
