#include "gameplay/levelpacks/LevelPacksConfig.h"

#include "core/LevelRecordJson.h"
#include "engine/base/Log.h"
#include "gameplay/ContentFile.h"
#include "generation/BakedLevelConfig.h"

namespace Loomkit::LevelPacks {

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Fail(const std::string& source, const std::string& field, const std::string& problem) {
    throw ContentError(source + ": " + field + ": " + problem);
}

std::int32_t ReadInt(const Json& entry, const char* key, std::int32_t fallback, bool required) {
    const auto found = entry.find(key);
    if (found == entry.end()) {
        if (required)
            throw std::invalid_argument(std::string(key) + ": missing");
        return fallback;
    }
    if (!found->is_number_integer() || found->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
        found->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
        throw std::invalid_argument(std::string(key) + ": expected a 32-bit integer");
    return found->get<std::int32_t>();
}

// One level entry; throws std::invalid_argument or LevelRecordError with the problem.
std::unique_ptr<LevelConfig> ReadLevel(const Json& entry, const std::string& source, const std::string& path) {
    if (!entry.is_object())
        throw std::invalid_argument("expected an object with \"kind\"");
    const auto kind = entry.find("kind");
    if (kind == entry.end() || !kind->is_string())
        throw std::invalid_argument("kind: expected \"baked\" or \"record\"");
    std::unique_ptr<LevelConfig> level;
    if (*kind == "baked") {
        level = std::make_unique<BakedLevelConfig>(ReadInt(entry, "seed", 0, true),
                                                   ReadInt(entry, "parametersID", 0, true));
        level->stars = ReadInt(entry, "stars", 0, false);
        if (entry.contains("isTutorial")) {
            if (!entry["isTutorial"].is_boolean())
                throw std::invalid_argument("isTutorial: expected true or false");
            level->isTutorial = entry["isTutorial"].get<bool>();
        }
    } else if (*kind == "record") {
        level = std::make_unique<SerializedLevelModel>(LevelRecordJson::FromJson(entry, source, path).level);
    } else {
        throw std::invalid_argument("kind: unknown kind \"" + kind->get<std::string>() + "\"");
    }
    if (level->stars < 0)
        throw std::invalid_argument("stars: must not be negative");
    return level;
}

void LogBadLevel(const LevelPackData& pack, const std::string& packName, std::size_t levelID,
                 const std::string& problem) {
    Loom::Log::Error("[LevelPacks] " + packName + " (\"" + pack.title + "\") level " + std::to_string(levelID) + ": " +
                     problem + "; the level will be generated instead");
}

void ReadPack(const Json& json, LevelPackData& pack, const std::string& source, const std::string& path,
              const std::string& packName) {
    if (!json.is_object())
        Fail(source, path, "expected an object");
    if (json.contains("title")) {
        if (!json["title"].is_string())
            Fail(source, path + ".title", "expected a string");
        pack.title = json["title"].get<std::string>();
    }
    if (json.contains("color")) {
        const auto color =
            json["color"].is_string() ? Loom::Color::FromHex(json["color"].get<std::string>()) : std::nullopt;
        if (!color)
            Fail(source, path + ".color", "expected a colour string \"#RRGGBB\" or \"#RRGGBBAA\"");
        pack.color = *color;
    }
    const auto levels = json.find("levels");
    if (levels == json.end() || !levels->is_array())
        Fail(source, path + ".levels", "expected an array of level entries");
    for (std::size_t i = 0; i < levels->size(); ++i) {
        const Json& entry = (*levels)[i];
        const std::string levelPath = path + ".levels[" + std::to_string(i) + "]";
        if (entry.is_null()) {
            pack.levels.Add(nullptr);
            continue;
        }
        try {
            pack.levels.Add(ReadLevel(entry, source, levelPath));
        } catch (const LevelRecordError& error) {
            LogBadLevel(pack, packName, i, error.what());
            pack.levels.Add(nullptr);
        } catch (const std::invalid_argument& error) {
            LogBadLevel(pack, packName, i, source + ": " + levelPath + ": " + error.what());
            pack.levels.Add(nullptr);
        }
    }
}

} // namespace

const LevelPackData* LevelPacksConfig::GetPack(std::int32_t packID) const {
    if (packID == StarPack::ID)
        return &starPack;
    if (packID < 0 || packID >= NumPacks())
        return nullptr;
    return &levelPacks[static_cast<std::size_t>(packID)];
}

const LevelConfig* LevelPacksConfig::GetLevel(std::int32_t packID, std::int32_t levelID) const {
    const LevelPackData* pack = GetPack(packID);
    return pack != nullptr ? pack->GetLevel(levelID) : nullptr;
}

std::int32_t LevelPacksConfig::TotalStars() const {
    if (totalStars < 0) {
        totalStars = 0;
        for (const auto& pack : levelPacks)
            totalStars += pack.TotalStars();
    }
    return totalStars;
}

LevelPacksConfig LevelPacksConfig::FromJson(const Json& json, const std::string& sourceName) {
    if (!json.is_object())
        Fail(sourceName, "(root)", "expected an object with \"levelPacks\" and \"starPack\"");
    const auto packs = json.find("levelPacks");
    if (packs == json.end() || !packs->is_array())
        Fail(sourceName, "levelPacks", "expected an array of packs");
    LevelPacksConfig config;
    config.levelPacks.resize(packs->size());
    for (std::size_t i = 0; i < packs->size(); ++i)
        ReadPack((*packs)[i], config.levelPacks[i], sourceName, "levelPacks[" + std::to_string(i) + "]",
                 "pack " + std::to_string(i));
    const auto star = json.find("starPack");
    if (star != json.end()) {
        ReadPack(*star, config.starPack, sourceName, "starPack", "star pack " + std::to_string(StarPack::ID));
        if (star->contains("starsToUnlock")) {
            const Json& thresholds = (*star)["starsToUnlock"];
            if (!thresholds.is_array())
                Fail(sourceName, "starPack.starsToUnlock", "expected an array of integers");
            for (std::size_t i = 0; i < thresholds.size(); ++i) {
                const std::string field = "starPack.starsToUnlock[" + std::to_string(i) + "]";
                if (!thresholds[i].is_number_integer() || thresholds[i].get<std::int64_t>() < 0)
                    Fail(sourceName, field, "expected a non-negative integer");
                const auto value = thresholds[i].get<std::int32_t>();
                if (!config.starPack.starsToUnlock.empty() && value < config.starPack.starsToUnlock.back())
                    Fail(sourceName, field, "thresholds must not decrease");
                config.starPack.starsToUnlock.push_back(value);
            }
        }
    }
    return config;
}

LevelPacksConfig LevelPacksConfig::ReadFile(const std::filesystem::path& path) {
    return FromJson(ReadContentJson(path), path.filename().string());
}

} // namespace Loomkit::LevelPacks
