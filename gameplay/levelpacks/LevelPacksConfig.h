#pragma once

#include "core/Tuple.h"
#include "gameplay/levelpacks/LevelPackData.h"

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Loomkit::LevelPacks {

// The level pack configuration: the ordinary packs (index = pack id) and the star pack.
class LevelPacksConfig {
public:
    using Level = Loomkit::Utils::Structures::Tuple<std::int32_t, std::int32_t>;

    std::vector<LevelPackData> levelPacks;
    StarPackData starPack;

    // 666 gives the star pack, 0 .. NumPacks() - 1 an ordinary pack, anything else null.
    const LevelPackData* GetPack(std::int32_t packID) const;
    LevelPackData* GetPack(std::int32_t packID) {
        return const_cast<LevelPackData*>(static_cast<const LevelPacksConfig*>(this)->GetPack(packID));
    }
    // Null when the pack, the index or the entry does not exist.
    const LevelConfig* GetLevel(std::int32_t packID, std::int32_t levelID) const;
    const LevelConfig* GetLevel(const Level& level) const { return GetLevel(level.first, level.second); }
    std::int32_t NumPacks() const { return static_cast<std::int32_t>(levelPacks.size()); }
    // The stars of all ordinary packs (the star pack does not count), computed on first use.
    std::int32_t TotalStars() const;

    // Reads the authored configuration. A structural problem (not an object, no pack list, a
    // pack without levels) throws ContentError naming the file and field. A level entry that
    // cannot be read is logged as an error naming the pack and the level and left empty, so the
    // game falls back to a generated board there.
    static LevelPacksConfig FromJson(const nlohmann::ordered_json& json, const std::string& sourceName);
    static LevelPacksConfig ReadFile(const std::filesystem::path& path);

private:
    mutable std::int32_t totalStars = -1;
};

} // namespace Loomkit::LevelPacks
