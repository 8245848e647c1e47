#pragma once

#include "core/Tuple.h"
#include "framework/config/AbstractConfig.h"
#include "gameplay/levelpacks/LevelPackData.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Loomkit::LevelPacks {

// The level pack configuration: the ordinary packs (index = pack id) and the star pack. A
// configuration object kept with the levels: the configuration loader reads it from
// content/levels/levelpacks.json once the class is registered (LevelPacksModule).
class LevelPacksConfig : public Loomkit::Config::AbstractConfig {
public:
    // The file below the content folder, and the name errors give it.
    static constexpr const char* FILE_NAME = "levelpacks.json";
    // The shipped file is some 14 KiB; packs of stored records of the largest boards stay far below.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 16u << 20;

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
    // The stars of all ordinary packs (the star pack does not count), computed on first use and
    // again only after a pack changed (a level baked into it), so it always agrees with the packs.
    std::int32_t TotalStars() const;

    // Reads the authored configuration. A structural problem (not an object, no pack list, a
    // pack without levels) throws ContentError naming the file and field. A level entry that
    // cannot be read is logged as an error naming the pack and the level and left empty, so the
    // game falls back to a generated board there.
    static std::unique_ptr<LevelPacksConfig> FromJson(const nlohmann::ordered_json& json,
                                                      const std::string& sourceName);
    static std::unique_ptr<LevelPacksConfig> ReadFile(const std::filesystem::path& path);
    // Throws ContentError naming the first baked entry (in `sourceName`) whose parametersID is none
    // of `setIDs`: it would otherwise be built with another set without a word.
    void RequireParameterSets(const std::vector<std::int32_t>& setIDs, const std::string& sourceName) const;

    // As FromJson, into this object; a structural problem throws std::invalid_argument and leaves it as it was.
    void ReadJson(const nlohmann::ordered_json& json, const std::string& path) override;
    // The packs in the authored form FromJson reads (empty entries as null).
    nlohmann::ordered_json ToJson() const override;

private:
    // `root` is the JSON path of `json` in its file.
    void Read(const nlohmann::ordered_json& json, const std::string& sourceName, const std::string& root);

    mutable std::int32_t totalStars = -1;
    // The packs' revisions the cached total was summed at.
    mutable std::vector<std::uint64_t> totalStarsRevisions;
};

} // namespace Loomkit::LevelPacks
