/*
 * Turns the authored level pack JSON into pack objects and back. FromJson, ReadFile and ReadJson
 * all end in Read, which walks the tree through ReadPack and ReadLevel and carries the JSON path
 * along, so that an error can name its field. A problem in the structure throws and ends the whole
 * read, while a problem inside one level entry is logged and leaves an empty slot, which keeps
 * level indices equal to positions in the JSON. ToJson writes the same form again, and TotalStars
 * caches its sum against the packs' revision numbers.
 */
#include "gameplay/levelpacks/LevelPacksConfig.h"

#include "core/LevelRecordJson.h"
#include "engine/base/JsonInput.h"
#include "engine/base/Log.h"
#include "gameplay/ContentFile.h"
#include "generation/BakedLevelConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Loomkit::LevelPacks {

namespace {

using Json = nlohmann::ordered_json;
using Loom::JsonInput;

// The text has the form "source: field: problem". ReadJson removes the leading source and colon by
// exact match, so a change to this layout has to be made there too.
[[noreturn]] void Fail(const std::string& source, const std::string& field, const std::string& problem) {
    throw ContentError(source + ": " + field + ": " + problem);
}

// The unsigned case comes first because a value above the signed 64-bit range would wrap when read
// as int64_t: 18446744073709551615 would come out as -1 and pass. A floating-point number such as
// 1.0 fails both branches, since it is not stored as an integer.
bool IsInt32(const Json& value) {
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    return value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
           value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
}

// The fallback serves an absent optional key. A key that is present but holds null, 1.5 or
// 3000000000 fails even when it is optional.
std::int32_t ReadInt(const Json& entry, const char* key, std::int32_t fallback, bool required,
                     const std::string& source, const std::string& path) {
    const auto found = entry.find(key);
    if (found == entry.end()) {
        if (required)
            Fail(source, JsonInput::Member(path, key), "missing");
        return fallback;
    }
    if (!IsInt32(*found))
        Fail(source, JsonInput::Member(path, key), "expected a 32-bit integer");
    return found->get<std::int32_t>();
}

// One level entry; throws ContentError or LevelRecordError with the problem.
std::unique_ptr<LevelConfig> ReadLevel(const Json& entry, const std::string& source, const std::string& path) {
    if (!entry.is_object())
        Fail(source, path, "expected an object with \"kind\"");
    const auto kind = entry.find("kind");
    if (kind == entry.end() || !kind->is_string())
        Fail(source, path + ".kind", "expected \"baked\" or \"record\"");
    std::unique_ptr<LevelConfig> level;
    if (*kind == "baked") {
        // Both keys are required, so the 0 passed as fallback is not used. If both are missing,
        // either may be the one reported, because C++ does not fix the order in which arguments
        // are evaluated.
        level = std::make_unique<BakedLevelConfig>(ReadInt(entry, "seed", 0, true, source, path),
                                                   ReadInt(entry, "parametersID", 0, true, source, path));
        level->stars = ReadInt(entry, "stars", 0, false, source, path);
        // The key is tested first because operator[] on a const JSON object must not be used with
        // a key that is absent.
        if (entry.contains("isTutorial")) {
            if (!entry["isTutorial"].is_boolean())
                Fail(source, path + ".isTutorial", "expected true or false");
            level->isTutorial = entry["isTutorial"].get<bool>();
        }
    } else if (*kind == "record") {
        level = std::make_unique<SerializedLevelModel>(LevelRecordJson::FromJson(entry, source, path).level);
    } else {
        Fail(source, path + ".kind", "unknown kind " + JsonInput::Quote(*kind));
    }
    // Checked after the branches so that the one range rule, both ends included, covers baked
    // entries and stored records alike.
    if (level->stars < 0 || level->stars > LevelConfig::MAX_STARS)
        Fail(source, path + ".stars",
             std::to_string(level->stars) + " is outside 0 to " + std::to_string(LevelConfig::MAX_STARS));
    return level;
}

// Uses pack.title, so ReadPack has to read the title before the levels. The level number is the
// zero-based index in the pack.
void LogBadLevel(const LevelPackData& pack, const std::string& packName, std::size_t levelID,
                 const std::string& problem) {
    Loom::Log::Error("[LevelPacks] " + packName + " (\"" + pack.title + "\") level " + std::to_string(levelID) + ": " +
                     problem + "; the level will be generated instead");
}

// Fills the pack in place, so a throw leaves it half read; the callers of Read discard the whole
// object in that case. Absent title and color keep the values the pack was constructed with, but
// levels is required.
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
        // A value that is not a string becomes nullopt here, so a wrong type and an unreadable
        // colour share the one error below.
        const auto color =
            json["color"].is_string() ? Loom::Color::FromHex(json["color"].get<std::string>()) : std::nullopt;
        if (!color)
            Fail(source, path + ".color", "expected a colour string \"#RRGGBB\" or \"#RRGGBBAA\"");
        pack.color = *color;
    }
    const auto levels = json.find("levels");
    if (levels == json.end() || !levels->is_array())
        Fail(source, path + ".levels", "expected an array of level entries");
    // Each entry that is read, null or rejected ends as one slot, because the slot's index is the
    // level id. For example, a list of a good entry, a null and a broken entry gives three slots,
    // with 1 and 2 empty. Skipping the bad ones would shift the ids of the levels after them.
    for (std::size_t i = 0; i < levels->size(); ++i) {
        const Json& entry = (*levels)[i];
        const std::string levelPath = JsonInput::Element(path + ".levels", i);
        if (entry.is_null()) {
            pack.levels.Add(nullptr);
            continue;
        }
        try {
            pack.levels.Add(ReadLevel(entry, source, levelPath));
        } catch (const LevelRecordError& error) {
            LogBadLevel(pack, packName, i, error.what());
            pack.levels.Add(nullptr);
        } catch (const ContentError& error) {
            LogBadLevel(pack, packName, i, error.what());
            pack.levels.Add(nullptr);
        }
    }
}

// An absent key leaves the flag as it was, so the member's initial value acts as the default.
void ReadFlag(const Json& json, const char* key, bool& flag, const std::string& source, const std::string& root) {
    if (!json.contains(key))
        return;
    if (!json[key].is_boolean())
        Fail(source, JsonInput::Member(root, key), "expected true or false");
    flag = json[key].get<bool>();
}

// Clamping keeps each channel within two hex digits, so the text is '#', eight digits and the
// terminator, which fills the ten characters exactly. A channel of 0.5 becomes 127.5, rounds to
// 128 and prints as 80.
std::string Hex(Loom::Color color) {
    char text[10];
    const auto byte = [](float channel) {
        return static_cast<unsigned>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    };
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
    return text;
}

Json LevelToJson(const LevelConfig* level) {
    if (level == nullptr)
        return nullptr;
    if (const auto* record = dynamic_cast<const SerializedLevelModel*>(level)) {
        Json json = Json::object();
        json["kind"] = "record";
        // Held in a named variable because items() refers to the object it iterates; a temporary
        // used directly in the loop would be gone before the first pass.
        const Json fields = LevelRecordJson::ToJson(*record);
        for (const auto& [key, value] : fields.items())
            json[key] = value;
        return json;
    }
    if (const auto* baked = dynamic_cast<const BakedLevelConfig*>(level))
        return Json{{"kind", "baked"},
                    {"seed", baked->seed},
                    {"parametersID", baked->parametersID},
                    {"stars", baked->stars},
                    {"isTutorial", baked->isTutorial}};
    // A new LevelConfig type needs a branch above as well as one in ReadLevel. Throwing here keeps
    // such a level from being written out as an empty entry.
    throw std::logic_error("LevelPacksConfig::ToJson: a level entry of an unknown kind");
}

Json PackToJson(const LevelPackData& pack) {
    Json levels = Json::array();
    for (std::int32_t i = 0; i < pack.levels.Count(); ++i)
        levels.push_back(LevelToJson(pack.levels[i]));
    return Json{{"title", pack.title}, {"color", Hex(pack.color)}, {"levels", std::move(levels)}};
}

} // namespace

// The star pack's id is tested before the range, so it wins over an ordinary pack at the same
// index. The pointer leads into this object, and one to an ordinary pack must not be kept across a
// ReadJson, which replaces the vector.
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

// Sizes are compared first so that std::equal cannot run past the end of the stored revisions. If
// the packs were summed at revisions 3 and 5 and the second is now at 6, the comparison fails and
// the sum is made again. The cache is written from a const method, so threads must not call this
// at the same time.
std::int32_t LevelPacksConfig::TotalStars() const {
    const bool packsChanged =
        totalStarsRevisions.size() != levelPacks.size() ||
        !std::equal(levelPacks.begin(), levelPacks.end(), totalStarsRevisions.begin(),
                    [](const LevelPackData& pack, std::uint64_t revision) { return pack.Revision() == revision; });
    if (totalStars < 0 || packsChanged) {
        totalStars = 0;
        totalStarsRevisions.clear();
        for (const auto& pack : levelPacks) {
            totalStars += pack.TotalStars();
            totalStarsRevisions.push_back(pack.Revision());
        }
    }
    return totalStars;
}

std::unique_ptr<LevelPacksConfig> LevelPacksConfig::FromJson(const Json& json, const std::string& sourceName) {
    auto config = std::make_unique<LevelPacksConfig>();
    config->Read(json, sourceName, "$");
    return config;
}

std::unique_ptr<LevelPacksConfig> LevelPacksConfig::ReadFile(const std::filesystem::path& path) {
    return FromJson(ReadContentJson(path, MAX_FILE_BYTES), path.string());
}

void LevelPacksConfig::RequireParameterSets(const std::vector<std::int32_t>& setIDs,
                                            const std::string& sourceName) const {
    const auto check = [&](const LevelPackData& pack, const std::string& path) {
        for (std::int32_t l = 0; l < pack.NumLevels(); ++l) {
            // dynamic_cast gives null both for an empty slot and for a stored record, so those
            // entries are passed over without a separate test.
            const auto* baked = dynamic_cast<const BakedLevelConfig*>(pack.GetLevel(l));
            if (baked && std::find(setIDs.begin(), setIDs.end(), baked->parametersID) == setIDs.end())
                Fail(sourceName, JsonInput::Element(path + ".levels", static_cast<std::size_t>(l)) + ".parametersID",
                     "no parameter set " + std::to_string(baked->parametersID) + " in the generator's sets");
        }
    };
    for (std::size_t p = 0; p < levelPacks.size(); ++p)
        check(levelPacks[p], JsonInput::Element("$.levelPacks", p));
    check(starPack, "$.starPack");
}

void LevelPacksConfig::ReadJson(const Json& json, const std::string& path) {
    // Read aside first, so that a failure leaves this object untouched.
    LevelPacksConfig read;
    try {
        read.Read(json, FILE_NAME, path);
    } catch (const ContentError& error) {
        // The configuration loader reports this as bad content of its file, which it names itself.
        const std::string message = error.what();
        // With "$" as path, "levelpacks.json: $.levelPacks: expected an array of packs" is passed
        // on as "$.levelPacks: expected an array of packs". The rfind call with position 0 is a
        // starts-with test.
        const std::string prefix = std::string(FILE_NAME) + ": ";
        throw std::invalid_argument(message.rfind(prefix, 0) == 0 ? message.substr(prefix.size()) : message);
    }
    levelPacks = std::move(read.levelPacks);
    starPack = std::move(read.starPack);
    // Newly read packs may carry the same revisions as the ones they replace, so the revision
    // check alone might keep the old sum.
    totalStars = -1;
    // When a key is absent, the temporary holds just its default, so the three settings are copied
    // only if the JSON names them. The packs are replaced in either case.
    if (json.contains("isPlaceholder"))
        isPlaceholder = read.isPlaceholder;
    if (json.contains("isRemote"))
        isRemote = read.isRemote;
    if (json.contains("configID"))
        configID = read.configID;
}

// Expects a freshly constructed object: levelPacks is cleared below, but the star pack's levels
// and thresholds are appended to what starPack already holds.
void LevelPacksConfig::Read(const Json& json, const std::string& sourceName, const std::string& root) {
    if (!json.is_object())
        Fail(sourceName, root, "expected an object with \"levelPacks\" and \"starPack\"");
    const auto packs = json.find("levelPacks");
    if (packs == json.end() || !packs->is_array())
        Fail(sourceName, root + ".levelPacks", "expected an array of packs");
    // The game always plays a pack: a list without one (a remote value too) is refused whole.
    if (packs->empty())
        Fail(sourceName, root + ".levelPacks", "expected at least one pack");
    ReadFlag(json, "isPlaceholder", isPlaceholder, sourceName, root);
    ReadFlag(json, "isRemote", isRemote, sourceName, root);
    if (json.contains("configID")) {
        if (!json["configID"].is_string())
            Fail(sourceName, root + ".configID", "expected a string");
        configID = json["configID"].get<std::string>();
    }
    levelPacks.clear();
    levelPacks.resize(packs->size());
    for (std::size_t i = 0; i < packs->size(); ++i)
        ReadPack((*packs)[i], levelPacks[i], sourceName, JsonInput::Element(root + ".levelPacks", i),
                 "pack " + std::to_string(i));
    const auto star = json.find("starPack");
    if (star != json.end()) {
        const std::string starPath = root + ".starPack";
        ReadPack(*star, starPack, sourceName, starPath, "star pack " + std::to_string(StarPack::ID));
        if (star->contains("starsToUnlock")) {
            const Json& thresholds = (*star)["starsToUnlock"];
            if (!thresholds.is_array())
                Fail(sourceName, starPath + ".starsToUnlock", "expected an array of integers");
            // Each threshold is compared with the last one stored, so equal neighbours are
            // allowed: 5, 5, 8 is accepted, while 5, 4 fails at index 1.
            for (std::size_t i = 0; i < thresholds.size(); ++i) {
                const std::string field = JsonInput::Element(starPath + ".starsToUnlock", i);
                // IsInt32 has to come first, since get throws an error of the JSON library's own
                // on a value that is not a number.
                if (!IsInt32(thresholds[i]) || thresholds[i].get<std::int64_t>() < 0)
                    Fail(sourceName, field, "expected a non-negative integer");
                const auto value = thresholds[i].get<std::int32_t>();
                if (!starPack.starsToUnlock.empty() && value < starPack.starsToUnlock.back())
                    Fail(sourceName, field, "thresholds must not decrease");
                starPack.starsToUnlock.push_back(value);
            }
        }
    }
}

// Keys appear in the order they are assigned, as ordered_json keeps insertion order. An entry that
// was rejected while reading is an empty slot by now and is written as null.
Json LevelPacksConfig::ToJson() const {
    Json json = Json::object();
    json["isPlaceholder"] = isPlaceholder;
    json["isRemote"] = isRemote;
    json["configID"] = configID;
    Json packs = Json::array();
    for (const LevelPackData& pack : levelPacks)
        packs.push_back(PackToJson(pack));
    json["levelPacks"] = std::move(packs);
    Json star = PackToJson(starPack);
    star["starsToUnlock"] = starPack.starsToUnlock;
    json["starPack"] = std::move(star);
    return json;
}

} // namespace Loomkit::LevelPacks
