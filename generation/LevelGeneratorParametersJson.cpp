/*
 * Turns the JSON text of generator parameter sets into checked LevelGeneratorParameters values and
 * writes such values back as JSON. Data runs from ReadFile through Parse and FromJson to ReadSet,
 * which reads one list entry and ends with Check, so a set is returned only after its ranges have
 * passed. Two tables that pair JSON keys with struct members drive reading, the unknown-key test
 * and writing alike. The first problem found stops the whole load with a GeneratorParametersError,
 * so callers get either all sets or none.
 */
#include "generation/LevelGeneratorParametersJson.h"

#include "core/LevelConfig.h"
#include "engine/base/JsonInput.h"

#include <fstream>
#include <limits>
#include <set>
#include <sstream>

using Json = nlohmann::ordered_json;
using Loom::JsonInput;

namespace {

// The fields of a set in declaration order, with where each lives.
struct IntField {
    const char* name;
    std::int32_t LevelGeneratorParameters::*member;
};
// Separate from IntField because a pointer to member carries the member's type; the two tables are
// therefore walked one after the other.
struct FloatField {
    const char* name;
    float LevelGeneratorParameters::*member;
};

// A new integer parameter needs a row here. Without one its key is refused as unknown in a file,
// the member keeps its default, and ToJson leaves it out. The id has no row because it has a
// narrower range and is handled by hand.
constexpr IntField kIntFields[] = {
    {"minXSize", &LevelGeneratorParameters::minXSize},
    {"maxXSize", &LevelGeneratorParameters::maxXSize},
    {"maxYSize", &LevelGeneratorParameters::maxYSize},
    {"maxPathLength", &LevelGeneratorParameters::maxPathLength},
    {"minColors", &LevelGeneratorParameters::minColors},
    {"maxColors", &LevelGeneratorParameters::maxColors},
    {"maxForcedColor", &LevelGeneratorParameters::maxForcedColor},
    {"maxMultilayer", &LevelGeneratorParameters::maxMultilayer},
    {"maxWarp", &LevelGeneratorParameters::maxWarp},
    {"starCount", &LevelGeneratorParameters::starCount},
    {"maxEmptyTiles", &LevelGeneratorParameters::maxEmptyTiles},
    {"maxSeedPerLevel", &LevelGeneratorParameters::maxSeedPerLevel},
};

// The float counterpart, under the same rule: a member without a row is neither read nor written.
constexpr FloatField kFloatFields[] = {
    {"finishProbability", &LevelGeneratorParameters::finishProbability},
    {"standardPriority", &LevelGeneratorParameters::standardPriority},
    {"standardProbabilityDrop", &LevelGeneratorParameters::standardProbabilityDrop},
    {"forcedColorPriority", &LevelGeneratorParameters::forcedColorPriority},
    {"forcedColorProbabilityDrop", &LevelGeneratorParameters::forcedColorProbabilityDrop},
    {"multilayerPriority", &LevelGeneratorParameters::multilayerPriority},
    {"multilayerProbabilityDrop", &LevelGeneratorParameters::multilayerProbabilityDrop},
    {"teleportPriority", &LevelGeneratorParameters::teleportPriority},
    {"warpPriority", &LevelGeneratorParameters::warpPriority},
    {"warpProbabilityDrop", &LevelGeneratorParameters::warpProbabilityDrop},
};

// Being noreturn matters to the callers: they go on to use the value just tested, such as the
// iterator in Require, with no branch of their own for the failed case.
[[noreturn]] void Fail(const std::string& sourceName, const std::string& path, const std::string& problem) {
    throw GeneratorParametersError(sourceName + ": " + path + ": " + problem);
}

// The result refers into object, so object must outlive it. A key whose value is null counts as
// present and is left for the caller's type test to refuse.
const Json& Require(const Json& object, const char* field, const std::string& sourceName, const std::string& path) {
    const auto found = object.find(field);
    if (found == object.end())
        Fail(sourceName, JsonInput::Member(path, field), "missing field");
    return *found;
}

// Accepts only numbers stored as integers, so 5.0 is refused although its value is whole. max must
// not be negative, since it is cast to unsigned for the first comparison.
std::int64_t ReadInteger(const Json& object, const char* field, const std::string& sourceName, const std::string& path,
                         std::int64_t min, std::int64_t max) {
    const Json& value = Require(object, field, sourceName, path);
    if (!value.is_number_integer())
        Fail(sourceName, path + "." + field, "expected an integer, found " + JsonInput::Quote(value));
    // Large unsigned values have to be caught before the signed read below: 18446744073709551615
    // would come out of it as -1 and could pass a range that includes negatives.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(max))
        Fail(sourceName, path + "." + field, value.dump() + " is above " + std::to_string(max));
    const std::int64_t number = value.get<std::int64_t>();
    if (number < min || number > max)
        Fail(sourceName, path + "." + field,
             value.dump() + " is outside " + std::to_string(min) + " to " + std::to_string(max));
    return number;
}

// Integers are accepted too, so 1 and 1.0 both work for a priority. Ranges are left to Check.
float ReadFloat(const Json& object, const char* field, const std::string& sourceName, const std::string& path) {
    const Json& value = Require(object, field, sourceName, path);
    if (!value.is_number())
        Fail(sourceName, path + "." + field, "expected a number, found " + JsonInput::Quote(value));
    return value.get<float>();
}

// Formats with the stream's significant digits instead of the fixed six decimals of
// std::to_string, so 0.1f reads "0.1" in a message.
std::string Number(float value, int precision = 6) {
    std::ostringstream text;
    text.precision(precision);
    text << value;
    return text.str();
}

// Tests the keys first, then reads the values, then checks how they fit together.
LevelGeneratorParameters ReadSet(const Json& json, const std::string& sourceName, const std::string& path) {
    if (!json.is_object())
        Fail(sourceName, path, "expected an object, found " + JsonInput::Quote(json));
    // Built once, on the first call, from the same tables that drive the reading, so the two
    // cannot disagree.
    static const std::set<std::string> known = [] {
        std::set<std::string> names{"id", "description"};
        for (const IntField& field : kIntFields)
            names.insert(field.name);
        for (const FloatField& field : kFloatFields)
            names.insert(field.name);
        return names;
    }();
    // Runs before the fields are read so that a misspelt key is reported by its own name:
    // "maxColour" gives "unknown field" there, not a missing "maxColors".
    for (const auto& [key, value] : json.items())
        if (!known.contains(key))
            Fail(sourceName, JsonInput::Member(path, key), "unknown field");
    // Only the type is tested; the text is not kept in the set, so ToJson cannot write it back.
    if (const auto description = json.find("description"); description != json.end() && !description->is_string())
        Fail(sourceName, path + ".description", "expected a string, found " + JsonInput::Quote(*description));

    LevelGeneratorParameters set;
    // The range 0 to 255 makes the narrowing cast exact; without it an id of 256 would become 0.
    set.id = static_cast<std::uint8_t>(ReadInteger(json, "id", sourceName, path, 0, 255));
    for (const IntField& field : kIntFields)
        set.*field.member = static_cast<std::int32_t>(ReadInteger(json, field.name, sourceName, path,
                                                                  std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    for (const FloatField& field : kFloatFields)
        set.*field.member = ReadFloat(json, field.name, sourceName, path);
    LevelGeneratorParametersJson::Check(set, sourceName, path);
    return set;
}

} // namespace

// Works on any set, not only one read from JSON. The tests run in order and the first failure
// throws, so later ones can rely on earlier ones.
void LevelGeneratorParametersJson::Check(const LevelGeneratorParameters& set, const std::string& sourceName,
                                         const std::string& path) {
    auto fail = [&](const char* field, const std::string& problem) { Fail(sourceName, path + "." + field, problem); };
    // The why text is appended directly after the number, so it has to bring its own leading
    // space.
    auto atLeast = [&](const char* field, std::int32_t value, std::int32_t min, const char* why) {
        if (value < min)
            fail(field, std::to_string(value) + " is below " + std::to_string(min) + why);
    };
    // Placed before the general size test so that a width of 1 with warps enabled gets the message
    // that explains the link to warpPriority.
    if (set.warpPriority > 0.0f && set.minXSize < 2)
        fail("minXSize", std::to_string(set.minXSize) +
                             " is below 2, but warps (warpPriority > 0) need boards at least two columns wide");
    for (const auto& [field, value] : {std::pair{"minXSize", set.minXSize}, std::pair{"maxXSize", set.maxXSize},
                                       std::pair{"maxYSize", set.maxYSize}}) {
        if (value < kMinBoardSize || value > kMaxBoardSize)
            fail(field, std::to_string(value) + " is outside the board sizes " + std::to_string(kMinBoardSize) +
                            " to " + std::to_string(kMaxBoardSize));
    }
    // Together with the next test this keeps minXSize <= maxXSize <= maxYSize. Equal values are
    // fine: 5, 5, 5 fixes the board at 5 by 5.
    if (set.minXSize > set.maxXSize)
        fail("minXSize", std::to_string(set.minXSize) + " is larger than maxXSize " + std::to_string(set.maxXSize));
    if (set.maxXSize > set.maxYSize)
        fail("maxXSize", std::to_string(set.maxXSize) + " is larger than maxYSize " + std::to_string(set.maxYSize) +
                             " (boards are at least as tall as wide)");
    atLeast("minColors", set.minColors, 1, "");
    // With minColors at least 1, this also keeps maxColors at 1 or more.
    if (set.minColors > set.maxColors)
        fail("minColors", std::to_string(set.minColors) + " is larger than maxColors " + std::to_string(set.maxColors));
    atLeast("maxPathLength", set.maxPathLength, 2, " (shorter paths end on their sources and every level is refused)");
    atLeast("maxForcedColor", set.maxForcedColor, 0, "");
    atLeast("maxMultilayer", set.maxMultilayer, 0, "");
    atLeast("maxWarp", set.maxWarp, 0, "");
    atLeast("starCount", set.starCount, 0, "");
    if (set.starCount > LevelConfig::MAX_STARS)
        fail("starCount", std::to_string(set.starCount) + " is above the " + std::to_string(LevelConfig::MAX_STARS) +
                              " stars a level can award");
    atLeast("maxEmptyTiles", set.maxEmptyTiles, 1, " (0 refuses every board)");
    atLeast("maxSeedPerLevel", set.maxSeedPerLevel, 1, "");
    // Written as a negated range because each comparison with NaN is false: this form refuses NaN,
    // while "value < 0 || value > 1" would let it through.
    if (!(set.finishProbability >= 0.0f && set.finishProbability <= 1.0f))
        fail("finishProbability", Number(set.finishProbability) + " is outside 0 to 1");
    if (!(set.standardPriority > 0.0f))
        fail("standardPriority", Number(set.standardPriority) + " must be above 0 (plain cells carry every path)");
    // Zero passes here, as it switches a kind off. standardPriority has already been held above 0
    // and is listed for the upper limit, which also stops infinity. That message uses nine digits
    // because with six both 1000000 and the next float, 1000000.0625, would print as "1e+06".
    for (const auto& [field, value] :
         {std::pair{"standardPriority", set.standardPriority},
          std::pair{"forcedColorPriority", set.forcedColorPriority},
          std::pair{"multilayerPriority", set.multilayerPriority}, std::pair{"teleportPriority", set.teleportPriority},
          std::pair{"warpPriority", set.warpPriority}}) {
        if (!(value >= 0.0f))
            fail(field, Number(value) + " is below 0");
        // Priorities are weights summed in single precision: beyond this the sum loses the smaller ones.
        if (value > kMaxPriority)
            fail(field, Number(value, 9) + " is above " + Number(kMaxPriority, 9));
    }
    for (const auto& [field, value] : {std::pair{"standardProbabilityDrop", set.standardProbabilityDrop},
                                       std::pair{"forcedColorProbabilityDrop", set.forcedColorProbabilityDrop},
                                       std::pair{"multilayerProbabilityDrop", set.multilayerProbabilityDrop},
                                       std::pair{"warpProbabilityDrop", set.warpProbabilityDrop}}) {
        if (!(value >= 0.0f && value <= 1.0f))
            fail(field, Number(value) + " is outside 0 to 1");
    }
}

// An empty list is an error, so a returned vector holds at least one set, in file order. Top-level
// keys other than "parameterSets" are not looked at.
std::vector<LevelGeneratorParameters> LevelGeneratorParametersJson::FromJson(const Json& json,
                                                                             const std::string& sourceName) {
    if (!json.is_object())
        Fail(sourceName, "$", "expected an object with \"parameterSets\"");
    const Json& list = Require(json, "parameterSets", sourceName, "$");
    if (!list.is_array() || list.empty())
        Fail(sourceName, "$.parameterSets", "expected a non-empty list of parameter sets");
    std::vector<LevelGeneratorParameters> sets;
    std::set<int> ids;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = JsonInput::Element("$.parameterSets", i);
        sets.push_back(ReadSet(list[i], sourceName, path));
        // insert reports false when the id is already there, so the later of two equal ids is the
        // one named in the message.
        if (!ids.insert(sets.back().id).second)
            Fail(sourceName, path + ".id", "id " + std::to_string(sets.back().id) + " is used by an earlier set");
    }
    return sets;
}

std::vector<LevelGeneratorParameters> LevelGeneratorParametersJson::Parse(const std::string& text,
                                                                          const std::string& sourceName) {
    Json json;
    // Translates the reader's exception so that callers need to catch just one type for syntax and
    // content errors. FromJson stays outside the block because it already throws that type.
    try {
        json = JsonInput::Parse(text, sourceName, kMaxFileBytes);
    } catch (const Loom::JsonInputError& error) {
        throw GeneratorParametersError(error.what());
    }
    return FromJson(json, sourceName);
}

// The full path becomes the source name that Parse puts in front of content errors.
std::vector<LevelGeneratorParameters> LevelGeneratorParametersJson::ReadFile(const std::filesystem::path& path) {
    std::string text;
    try {
        text = JsonInput::ReadText(path, kMaxFileBytes);
    } catch (const Loom::JsonInputError& error) {
        throw GeneratorParametersError(error.what());
    }
    return Parse(text, path.string());
}

// Writes without calling Check, and an empty vector gives a document that FromJson refuses. Floats
// are widened to double, so 0.1f may appear with more digits, but reading it back yields the same
// float.
Json LevelGeneratorParametersJson::ToJson(const std::vector<LevelGeneratorParameters>& sets) {
    Json list = Json::array();
    for (const LevelGeneratorParameters& set : sets) {
        Json entry = Json::object();
        entry["id"] = set.id;
        for (const IntField& field : kIntFields)
            entry[field.name] = set.*field.member;
        for (const FloatField& field : kFloatFields)
            entry[field.name] = set.*field.member;
        list.push_back(std::move(entry));
    }
    // The nested braces form a key and value pair, which the JSON library turns into an object and
    // not an array.
    return Json{{"parameterSets", std::move(list)}};
}
