/*
 * Builds colour schemes from JSON, checking every field as it is read, and then looks them up by
 * name or by path colour value. ReadFile hands the parsed file to FromJson, which has ReadScheme
 * build each entry. The first problem throws a ContentError through Fail, so a caller gets a
 * complete container or none. Later lookups report a miss by value instead: IndexOf returns -1,
 * PathColor logs and returns the fallback colour.
 */
#include "gameplay/ColorConfig.h"

#include "engine/base/JsonInput.h"
#include "engine/base/Log.h"
#include "gameplay/ContentFile.h"

namespace {

// Joins the parts as "a.json: $.colorConfigs: missing". It must not return: callers use the
// checked value right after it without an else.
[[noreturn]] void Fail(const std::string& source, const std::string& field, const std::string& problem) {
    throw ContentError(source + ": " + field + ": " + problem);
}

Loom::Color ReadColor(const nlohmann::ordered_json& value, const std::string& source, const std::string& field) {
    if (!value.is_string())
        Fail(source, field, "expected a colour string \"#RRGGBB\" or \"#RRGGBBAA\"");
    const auto color = Loom::Color::FromHex(value.get<std::string>());
    if (!color)
        Fail(source, field, "not a colour: " + Loom::JsonInput::Quote(value));
    return *color;
}

// The returned reference points into `object`, so the JSON must outlive it. Callers check first
// that they hold an object, otherwise a wrong type would be reported as a missing key.
const nlohmann::ordered_json& Require(const nlohmann::ordered_json& object, const char* key, const std::string& source,
                                      const std::string& path) {
    const auto found = object.find(key);
    if (found == object.end())
        Fail(source, Loom::JsonInput::Member(path, key), "missing");
    return *found;
}

std::vector<std::string> ReadStrings(const nlohmann::ordered_json& value, const std::string& source,
                                     const std::string& field) {
    if (!value.is_array())
        Fail(source, field, "expected an array of strings");
    std::vector<std::string> strings;
    // The index goes into the field path, so a bad third entry is reported as "[2]". An empty
    // array is accepted and gives an empty list.
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_string())
            Fail(source, field + "[" + std::to_string(i) + "]", "expected a string");
        strings.push_back(value[i].get<std::string>());
    }
    return strings;
}

ColorConfig ReadScheme(const nlohmann::ordered_json& json, const std::string& source, const std::string& path) {
    if (!json.is_object())
        Fail(source, path, "expected an object");
    ColorConfig config;
    const auto& name = Require(json, "name", source, path);
    // The type is tested first because get<std::string>() on another type would throw the JSON
    // library's own error, without the source and field.
    if (!name.is_string() || name.get<std::string>().empty())
        Fail(source, path + ".name", "expected a non-empty string");
    config.name = name.get<std::string>();
    const auto& colors = Require(json, "tileDedicatedColors", source, path);
    if (!colors.is_array() || colors.empty())
        Fail(source, path + ".tileDedicatedColors", "expected a non-empty array of colours");
    for (std::size_t i = 0; i < colors.size(); ++i)
        config.tileDedicatedColors.push_back(
            ReadColor(colors[i], source, path + ".tileDedicatedColors[" + std::to_string(i) + "]"));
    config.tileForegroundColor =
        ReadColor(Require(json, "tileForegroundColor", source, path), source, path + ".tileForegroundColor");
    // From here on the keys are optional: an absent one keeps the default in ColorConfig, but a
    // present one of the wrong type, null included, still fails. The contains() test is also
    // needed because operator[] on const JSON must not be given a missing key.
    if (json.contains("backgroundColor"))
        config.backgroundColor = ReadColor(json["backgroundColor"], source, path + ".backgroundColor");
    if (json.contains("backgroundPicture")) {
        if (!json["backgroundPicture"].is_string())
            Fail(source, path + ".backgroundPicture", "expected a string");
        config.backgroundPicture = json["backgroundPicture"].get<std::string>();
    }
    if (json.contains("particles"))
        config.particles = ReadStrings(json["particles"], source, path + ".particles");
    return config;
}

} // namespace

// Values count from 1: with three colours, 1 reads index 0 and 3 reads index 2, while 0 and 4 get
// the fallback. Without the lower bound, 0 would pass the size test and wrap to a huge index.
Loom::Color ColorConfig::PathColor(std::int32_t value) const {
    if (value >= 1 && static_cast<std::size_t>(value) <= tileDedicatedColors.size())
        return tileDedicatedColors[static_cast<std::size_t>(value) - 1];
    Loom::Log::Error("[Gameplay] Colour value " + std::to_string(value) + " is outside colour scheme \"" + name +
                     "\" (" + std::to_string(tileDedicatedColors.size()) +
                     " path colours); drawing the fallback colour.");
    return FALLBACK_COLOR;
}

// The match is exact and the earliest entry wins, which the duplicate check in FromJson relies on.
std::int32_t ColorConfigContainer::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < colorConfigs.size(); ++i)
        if (colorConfigs[i].name == name)
            return static_cast<std::int32_t>(i);
    return -1;
}

ColorConfigContainer ColorConfigContainer::FromJson(const nlohmann::ordered_json& json, const std::string& sourceName) {
    if (!json.is_object())
        Fail(sourceName, "$", "expected an object with \"colorConfigs\"");
    const auto& list = Require(json, "colorConfigs", sourceName, "$");
    if (!list.is_array() || list.empty())
        Fail(sourceName, "$.colorConfigs", "expected a non-empty array of colour schemes");
    ColorConfigContainer container;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = Loom::JsonInput::Element("$.colorConfigs", i);
        container.colorConfigs.push_back(ReadScheme(list[i], sourceName, path));
        // Schemes are chosen by name: a second one of a name could never be chosen.
        const std::int32_t first = container.IndexOf(container.colorConfigs.back().name);
        // The scheme is already in the list, so its name is found at `i` unless an earlier one has
        // it. With "default", "starpack", "default", the lookup at i = 2 gives 0 and the file is
        // rejected.
        if (first != static_cast<std::int32_t>(i))
            Fail(sourceName, path + ".name",
                 "the name " + Loom::JsonInput::Quote(list[i]["name"]) + " is already used by " +
                     Loom::JsonInput::Element("$.colorConfigs", static_cast<std::size_t>(first)));
    }
    // The game asks for these two by name: the board's own scheme and the star pack's.
    for (const char* needed : {"default", "starpack"})
        if (container.IndexOf(needed) < 0)
            Fail(sourceName, "$.colorConfigs", std::string("no colour scheme named \"") + needed + "\"");
    return container;
}

// The path's text becomes the source name that opens each message from FromJson.
ColorConfigContainer ColorConfigContainer::ReadFile(const std::filesystem::path& path) {
    return FromJson(ReadContentJson(path, MAX_FILE_BYTES), path.string());
}
