/*
 * Writes a generated level as JSON in two ways that must agree byte for byte. ToJson goes through
 * the serialized record and a document, while ToLine spells out keys and numbers itself in the
 * same order. A change to the record's fields, their order or the number format therefore has to
 * be made on both routes.
 */
#include "generation/GeneratedLevelJson.h"

#include "core/LevelFactory.h"
#include "core/LevelRecordJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>

nlohmann::ordered_json GeneratedLevelJson::ToJson(const LevelModel& level, std::int32_t seed,
                                                  std::int32_t parametersID) {
    SerializedLevelModel record = LevelFactory::SerializeLevelModel(level);
    record.stars = static_cast<std::int32_t>(level.starTiles.size());
    nlohmann::ordered_json json = LevelRecordJson::ToJson(record);
    // ordered_json keeps insertion order, so these two keys land at the end, where ToLine writes
    // them as well.
    json["seed"] = seed;
    json["parametersID"] = parametersID;
    return json;
}

namespace {

// Appends JSON text to one string.
class LineWriter {
public:
    // Nothing is escaped and no separators are added: callers pass literal JSON fragments, and the
    // only variable content is numeric.
    std::string text;

    LineWriter& Raw(std::string_view part) {
        text.append(part);
        return *this;
    }
    LineWriter& Number(std::int64_t value) {
        // The longest 64-bit value takes 20 characters, a sign and 19 digits, so the conversion
        // cannot run out of room and its error code is not consulted.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        text.append(digits, end);
        return *this;
    }
    // {"x":…,"y":…}
    LineWriter& Point(Loomkit::Utils::Math::Point2D point) {
        return Raw("{\"x\":").Number(point.x).Raw(",\"y\":").Number(point.y).Raw("}");
    }
    // As the record writer stores it: whole sizes as integers, others as the JSON library
    // prints a double (its shortest round-trip form).
    LineWriter& HintSize(float hintSize) {
        // 2.0 is written as 2, where a dumped double would give 2.0. The limit keeps the cast
        // within range and sends infinity to the other branch.
        if (std::floor(hintSize) == hintSize && std::fabs(hintSize) < 1e9f)
            return Number(static_cast<std::int64_t>(hintSize));
        // Widening comes first, so 0.1f prints as 0.10000000149011612, the double's digits and not
        // the float's.
        return Raw(nlohmann::ordered_json(static_cast<double>(hintSize)).dump());
    }
};

} // namespace

std::string GeneratedLevelJson::ToLine(const LevelModel& level, std::int32_t seed, std::int32_t parametersID) {
    // A level model has no name, id or tutorial flag: its record carries the defaults.
    LineWriter out;
    // An estimate to avoid regrowth: a 5 by 5 board reserves 256 + 110 * 25 = 3006 bytes. The max
    // stops a negative product from turning into a huge unsigned size.
    out.text.reserve(256 + 110 * static_cast<std::size_t>(std::max(0, level.size.x * level.size.y)));
    out.Raw("{\"name\":\"\",\"stars\":")
        .Number(static_cast<std::int64_t>(level.starTiles.size()))
        .Raw(",\"isTutorial\":false,\"id\":0,\"size\":")
        .Point(level.size)
        .Raw(",\"serializedTiles\":[");
    // Cleared only once a tile has been written, so empty cells at the start cause no stray comma.
    bool first = true;
    for (const auto& column : level.tiles) {
        for (const auto& tile : column) {
            if (!tile)
                continue;
            out.Raw(first ? "{\"position\":" : ",{\"position\":")
                .Point(tile->position)
                .Raw(",\"id\":")
                .Number(tile->id)
                .Raw(",\"tileType\":")
                .Number(static_cast<std::int32_t>(tile->tileType))
                .Raw(",\"parameter1\":")
                .Number(tile->parameter1())
                .Raw(",\"parameter2\":")
                .Number(tile->parameter2())
                .Raw("}");
            first = false;
        }
    }
    out.Raw("],\"serializedTips\":[");
    first = true;
    for (const auto& [id, tip] : level.tips) {
        out.Raw(first ? "{\"id\":" : ",{\"id\":")
            .Number(tip->id)
            .Raw(",\"position\":")
            .Point(tip->position)
            .Raw(",\"value\":")
            .Number(tip->value)
            .Raw("}");
        first = false;
    }
    out.Raw("],\"serializedHints\":[");
    first = true;
    // The paths are flattened into one array. The flag lives outside both loops, so the comma is
    // also right between one path's last hint and the next path's first.
    for (const auto& [tipID, path] : level.hints) {
        for (const SerializedGameplayEventData& hint : path) {
            out.Raw(first ? "{\"tipID\":" : ",{\"tipID\":")
                .Number(hint.tipID)
                .Raw(",\"sourceID\":")
                .Number(hint.sourceID)
                .Raw(",\"direction\":")
                .Point(hint.direction)
                .Raw(",\"destinationID\":")
                .Number(hint.destinationID)
                .Raw(",\"secondaryDestinationID\":")
                .Number(hint.secondaryDestinationID)
                .Raw(",\"hintSize\":")
                .HintSize(hint.hintSize)
                .Raw("}");
            first = false;
        }
    }
    out.Raw("],\"seed\":").Number(seed).Raw(",\"parametersID\":").Number(parametersID).Raw("}");
    // text is a member of a local object, not a local itself, so without the move it would be
    // copied.
    return std::move(out.text);
}
