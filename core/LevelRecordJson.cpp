/*
 * Turns level records into JSON text and back, refusing a record that breaks the rules of the
 * board with a message that names the source and the JSON path of the bad value. Parse hands text
 * to FromJson, which reads the size first and then tiles, tips, colours and hints, because later
 * sections are checked against earlier ones. ReadFile brings one record from disk; ReadEntries
 * accepts a single record or one record per line and keeps a bad record as an entry with its error
 * text. ToJson, Dump and WriteFile go the other way. Failures reach the caller as
 * LevelRecordError, with JsonInput's own errors converted or absorbed on the way.
 */
#include "core/LevelRecordJson.h"

#include "core/LevelModel.h"
#include "engine/base/JsonInput.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

using Loomkit::Utils::Math::Point2D;
using Json = nlohmann::ordered_json;
using Loom::JsonInput;

namespace {

// Boards larger than this are refused as corrupt.
constexpr std::int32_t kMaxBoardSide = 64;

// Typed access to the fields of one JSON record. A getter either returns a checked value or ends
// in Fail, so callers use results without testing them. It holds only the source name and root
// path for messages; the JSON is passed to each call.
class Reader {
public:
    Reader(std::string sourceName, const std::string& pathPrefix)
        : sourceName(std::move(sourceName)), root(pathPrefix.empty() ? "$" : pathPrefix) {}

    // `path` is relative to the record ("serializedTiles[3].id", "" for the record itself).
    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const {
        // With root "$", the path "serializedTiles[3].id" becomes "$.serializedTiles[3].id" and an
        // empty path becomes "$". A path that starts with an index joins the root without a dot.
        const std::string fullPath = path.empty() ? root : path.front() == '[' ? root + path : root + "." + path;
        throw LevelRecordError(sourceName + ": " + fullPath + ": " + problem);
    }

    // An empty path means the record itself, so the key then stands alone instead of getting a
    // leading dot.
    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }
    static std::string Index(const std::string& path, std::size_t index) {
        return path + "[" + std::to_string(index) + "]";
    }

    // Returns a reference into the caller's JSON, which must outlive the result. Presence is the
    // only thing tested here; the typed getters check the kind of value.
    const Json& Field(const Json& object, const char* key, const std::string& path) const {
        auto found = object.find(key);
        if (found == object.end())
            Fail(path, std::string("missing field \"") + key + "\"");
        return *found;
    }

    // Fields other than the listed ones are ignored: tools add their own (the generator's seed
    // and parameter set, a pack entry's kind).
    void RequireObject(const Json& value, const std::string& path, std::initializer_list<const char*> fields) const {
        if (!value.is_object())
            Fail(path, "expected an object, found " + Describe(value));
        // Called for the check alone: Field fails on the first listed name that is absent, so a
        // missing field is reported before any value of the object is read.
        for (const char* field : fields)
            Field(value, field, path);
    }

    std::int32_t Int(const Json& object, const char* key, const std::string& path) const {
        return IntValue(Field(object, key, path), Join(path, key));
    }
    // The fallback covers only an absent key. A key that is present with null or a wrong type
    // still fails like a required one.
    std::int32_t Int(const Json& object, const char* key, const std::string& path, std::int32_t fallback) const {
        return object.contains(key) ? Int(object, key, path) : fallback;
    }

    // Accepts only JSON integers that fit 32 bits; 1.0 is stored as a floating-point number and is
    // refused. `at` is the full path of the value itself, not of its parent object.
    std::int32_t IntValue(const Json& value, const std::string& at) const {
        if (!value.is_number_integer())
            Fail(at, "expected an integer, found " + Describe(value));
        // The library stores non-negative literals as unsigned. They need their own comparison
        // before any signed conversion: 18446744073709551615 read as a signed 64-bit value would
        // turn into -1 and pass the range test.
        if (value.is_number_unsigned()) {
            if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                Fail(at, "integer " + value.dump() + " is out of range");
        } else {
            // Negative literals arrive here, and integers that code stored as signed, so both ends
            // of the range are tested; -2147483649 fails by one.
            const auto number = value.get<std::int64_t>();
            if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
                Fail(at, "integer " + value.dump() + " is out of range");
        }
        return static_cast<std::int32_t>(value.get<std::int64_t>());
    }

    // Integers are accepted too, since is_number covers both kinds, so "hintSize":1 and
    // "hintSize":1.0 read the same.
    float Float(const Json& object, const char* key, const std::string& path) const {
        const Json& value = Field(object, key, path);
        if (!value.is_number())
            Fail(Join(path, key), "expected a number, found " + Describe(value));
        const double number = value.get<double>();
        // Tested as a double, before narrowing: 1e39 is a finite double but exceeds the largest
        // float, and converting it would be undefined.
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
            Fail(Join(path, key), "number " + value.dump() + " is out of range");
        return static_cast<float>(number);
    }

    bool Bool(const Json& object, const char* key, const std::string& path) const {
        const Json& value = Field(object, key, path);
        if (!value.is_boolean())
            Fail(Join(path, key), "expected true or false, found " + Describe(value));
        return value.get<bool>();
    }

    std::string String(const Json& object, const char* key, const std::string& path) const {
        const Json& value = Field(object, key, path);
        if (!value.is_string())
            Fail(Join(path, key), "expected a string, found " + Describe(value));
        return value.get<std::string>();
    }

    // Returns a reference to the array inside `object`, not a copy, so it is valid only while that
    // JSON lives.
    const Json& Array(const Json& object, const char* key, const std::string& path) const {
        const Json& value = Field(object, key, path);
        if (!value.is_array())
            Fail(Join(path, key), "expected an array, found " + Describe(value));
        return value;
    }

    // Both coordinates are required integers, and errors in them name the nested path, such as
    // "size.x". Whether the point lies on the board is left to the caller.
    Point2D Point(const Json& object, const char* key, const std::string& path) const {
        const Json& value = Field(object, key, path);
        const std::string at = Join(path, key);
        RequireObject(value, at, {"x", "y"});
        return {Int(value, "x", at), Int(value, "y", at)};
    }

    static std::string Describe(const Json& value) { return JsonInput::Describe(value); }

private:
    std::string sourceName;
    std::string root;
};

// Every colour of the level has exactly one tip (on its own Source tile) and one Destination
// tile; without a destination at all the win check would hold before the first move.
void CheckColours(const Reader& reader, const SerializedLevelModel& level,
                  const std::unordered_map<Point2D, std::size_t>& tipAtCell) {
    // Colour to index in serializedTiles. The index is kept so that a duplicate can name the tile
    // that claimed the colour first.
    std::unordered_map<std::int32_t, std::size_t> destinationOfColour;
    for (std::size_t i = 0; i < level.serializedTiles.size(); ++i) {
        const SerializedTileModel& tile = level.serializedTiles[i];
        const std::string at = Reader::Index("serializedTiles", i);
        // Tips were already shown to stand on Source tiles; this is the reverse direction, that no
        // Source tile is left without a tip.
        if (tile.tileType == TileType::Source && !tipAtCell.contains(tile.position))
            reader.Fail(at, "Source tile at " + tile.position.ToString() + " holds no tip");
        if (tile.tileType != TileType::Destination)
            continue;
        // emplace keeps the existing entry when the key is present, so `it` then points at the
        // earlier tile while `i` is the one being reported.
        if (auto [it, added] = destinationOfColour.emplace(tile.parameter1, i); !added)
            reader.Fail(at + ".parameter1", "colour " + std::to_string(tile.parameter1) +
                                                " already has a Destination tile, serializedTiles[" +
                                                std::to_string(it->second) + "]");
    }
    if (destinationOfColour.empty())
        reader.Fail("serializedTiles", "no Destination tile: the level would count as won before any move");
    // Needs the complete destination map from the loop above, because a tip may precede or follow
    // its destination in the record.
    std::unordered_map<std::int32_t, std::size_t> tipOfColour;
    for (std::size_t i = 0; i < level.serializedTips.size(); ++i) {
        const std::int32_t colour = level.serializedTips[i].value;
        const std::string at = Reader::Index("serializedTips", i) + ".value";
        if (auto [it, added] = tipOfColour.emplace(colour, i); !added)
            reader.Fail(at, "colour " + std::to_string(colour) + " already has a tip, serializedTips[" +
                                std::to_string(it->second) + "]");
        if (!destinationOfColour.contains(colour))
            reader.Fail(at, "colour " + std::to_string(colour) + " has no Destination tile");
    }
    // Closes the pairing from the other side. With destinations for colours 1 and 2 but a tip only
    // for 1, the loop over tips finds nothing wrong; this one stops at the tile of colour 2.
    for (std::size_t i = 0; i < level.serializedTiles.size(); ++i) {
        const SerializedTileModel& tile = level.serializedTiles[i];
        if (tile.tileType == TileType::Destination && !tipOfColour.contains(tile.parameter1))
            reader.Fail(Reader::Index("serializedTiles", i) + ".parameter1",
                        "colour " + std::to_string(tile.parameter1) + " has no tip to start its path");
    }
}

std::string PointText(Point2D point) {
    return point.ToString();
}

// The ordered JSON type keeps insertion order, so x is written before y.
Json PointJson(Point2D point) {
    Json json = Json::object();
    json["x"] = point.x;
    json["y"] = point.y;
    return json;
}

// Picks the JSON number kind by value: 3.0f is written as 3, 2.5f as 2.5. The 1e9 bound keeps the
// cast to an integer well inside its range.
Json HintSizeJson(float hintSize) {
    // Whole sizes are written as integers so records stay as authored ("hintSize":1).
    if (std::floor(hintSize) == hintSize && std::fabs(hintSize) < 1e9f)
        return static_cast<std::int64_t>(hintSize);
    return static_cast<double>(hintSize);
}

// Keeps the message and changes only the type, so callers of LevelRecordJson have a single
// exception type to catch for bad input.
LevelRecordError RecordError(const Loom::JsonInputError& error) {
    return LevelRecordError(error.what());
}

// Reads one line of at most `cap` bytes. A longer line stops the reading at the first byte past
// the cap, with `tooLong` set; the rest of that line is left in the stream.
bool ReadBoundedLine(std::streambuf& in, std::string& line, std::size_t cap, bool& tooLong) {
    line.clear();
    tooLong = false;
    // Tells an empty line from the end of input: "\n" alone returns true with an empty line, and a
    // read that meets the end at once returns false.
    bool any = false;
    // `c` must stay an int. Narrowed to char before the comparison, the byte 0xFF could be
    // mistaken for the end of the stream.
    for (int c; (c = in.sbumpc()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n')
            return true;
        // Tested after the newline check and before storing, so a line of exactly `cap` bytes
        // followed by a newline is accepted and only one more content byte sets `tooLong`. That
        // byte is already consumed and is not in `line`.
        if (line.size() == cap) {
            tooLong = true;
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
    // A last line without a newline still counts as a line; a file that ends in a newline yields
    // no extra empty one.
    return any;
}

// The carriage return is in the set so that empty lines of a file with CRLF endings count as
// blank.
bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Asks only whether the text parses by itself; the value is dropped. It need not be an object or a
// valid record, which FromJson decides later.
bool IsJsonValue(const std::string& text, const std::string& source) {
    try {
        JsonInput::Parse(text, source, LevelRecordJson::kMaxRecordBytes);
        return true;
    } catch (const Loom::JsonInputError&) {
        return false;
    }
}

} // namespace

// The order of the assignments is the order of the fields in the output. Fields that are optional
// on reading, such as parameter1 or hintSize, are written even at their default. A record's seed
// and parametersID are not part of the level and so are not written.
Json LevelRecordJson::ToJson(const SerializedLevelModel& level) {
    Json json = Json::object();
    json["name"] = level.name;
    json["stars"] = level.stars;
    json["isTutorial"] = level.isTutorial;
    json["id"] = level.id;
    json["size"] = PointJson(level.size);
    Json tiles = Json::array();
    for (const SerializedTileModel& tile : level.serializedTiles) {
        Json entry = Json::object();
        entry["position"] = PointJson(tile.position);
        entry["id"] = tile.id;
        // Stored as the number of the enumerator, which FromJson accepts from 1 to 8; renumbering
        // TileType would change the meaning of stored records.
        entry["tileType"] = static_cast<std::int32_t>(tile.tileType);
        entry["parameter1"] = tile.parameter1;
        entry["parameter2"] = tile.parameter2;
        tiles.push_back(std::move(entry));
    }
    json["serializedTiles"] = std::move(tiles);
    Json tips = Json::array();
    for (const SerializedTipModel& tip : level.serializedTips) {
        Json entry = Json::object();
        entry["id"] = tip.id;
        entry["position"] = PointJson(tip.position);
        entry["value"] = tip.value;
        tips.push_back(std::move(entry));
    }
    json["serializedTips"] = std::move(tips);
    Json hints = Json::array();
    for (const SerializedGameplayEventData& hint : level.serializedHints) {
        Json entry = Json::object();
        entry["tipID"] = hint.tipID;
        entry["sourceID"] = hint.sourceID;
        entry["direction"] = PointJson(hint.direction);
        entry["destinationID"] = hint.destinationID;
        entry["secondaryDestinationID"] = hint.secondaryDestinationID;
        entry["hintSize"] = HintSizeJson(hint.hintSize);
        hints.push_back(std::move(entry));
    }
    json["serializedHints"] = std::move(hints);
    return json;
}

// Builds the record section by section and throws at the first rule broken, so a returned record
// has passed all the checks below. `pathPrefix` is the place of the record inside a larger
// document and only affects messages.
LevelRecordJson::Record LevelRecordJson::FromJson(const Json& json, const std::string& sourceName,
                                                  const std::string& pathPrefix) {
    const Reader reader(sourceName, pathPrefix);
    Record record;
    SerializedLevelModel& level = record.level;
    if (!json.is_object())
        reader.Fail("", "expected a level record object, found " + Reader::Describe(json));
    if (json.contains("name"))
        level.name = reader.String(json, "name", "");
    level.stars = reader.Int(json, "stars", "", 0);
    if (level.stars < 0 || level.stars > LevelConfig::MAX_STARS)
        reader.Fail("stars",
                    std::to_string(level.stars) + " is outside 0 to " + std::to_string(LevelConfig::MAX_STARS));
    if (json.contains("isTutorial"))
        level.isTutorial = reader.Bool(json, "isTutorial", "");
    level.id = reader.Int(json, "id", "", 0);
    level.size = reader.Point(json, "size", "");
    // Checked before the tiles because their cells are compared with it. A side of 0 passes here,
    // but no tile fits on such a board, so the record is refused later for having no Destination
    // tile.
    if (level.size.x < 0 || level.size.y < 0 || level.size.x > kMaxBoardSide || level.size.y > kMaxBoardSide)
        reader.Fail("size", "board size " + PointText(level.size) + " is outside 0 to " +
                                std::to_string(kMaxBoardSide) + " per side");
    // Copied as raw JSON without a type check, so a number, a string or an object survives
    // unchanged.
    if (auto seed = json.find("seed"); seed != json.end())
        record.seed = *seed;
    if (auto parameters = json.find("parametersID"); parameters != json.end())
        record.parametersID = *parameters;

    // Tiles: kind, cell and id checks, then the links between tiles.
    const Json& tiles = reader.Array(json, "serializedTiles", "");
    // Both maps lead to an index in level.serializedTiles. That index equals the one in the JSON
    // array, since each tile is either appended or ends the read, so it also serves in error
    // paths.
    std::unordered_map<Point2D, std::size_t> tileAtCell;
    std::unordered_map<std::int32_t, std::size_t> tileWithId;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const std::string at = Reader::Index("serializedTiles", i);
        reader.RequireObject(tiles[i], at, {"position", "id", "tileType"});
        SerializedTileModel tile;
        tile.position = reader.Point(tiles[i], "position", at);
        tile.id = reader.Int(tiles[i], "id", at);
        const std::int32_t kind = reader.Int(tiles[i], "tileType", at);
        // Must precede the cast: the enum would otherwise hold a value that matches no known kind.
        if (kind < 1 || kind > 8)
            reader.Fail(at + ".tileType", "unknown tile type " + std::to_string(kind));
        tile.tileType = static_cast<TileType>(kind);
        // Kinds whose parameters carry a colour, a link or a direction cannot do without them.
        const bool needsParameter1 = tile.tileType == TileType::Destination || tile.tileType == TileType::ForcedColor ||
                                     tile.tileType == TileType::Teleport || tile.tileType == TileType::Warp;
        tile.parameter1 =
            needsParameter1 ? reader.Int(tiles[i], "parameter1", at) : reader.Int(tiles[i], "parameter1", at, 0);
        tile.parameter2 = tile.tileType == TileType::Warp ? reader.Int(tiles[i], "parameter2", at)
                                                          : reader.Int(tiles[i], "parameter2", at, 0);
        if ((tile.tileType == TileType::Destination || tile.tileType == TileType::ForcedColor) && tile.parameter1 < 1)
            reader.Fail(at + ".parameter1", "colour " + std::to_string(tile.parameter1) + " must be positive");
        // Only a Warp has its parameter2 checked as a direction; other kinds may carry any integer
        // there.
        if (tile.tileType == TileType::Warp && (tile.parameter2 < 0 || tile.parameter2 > 3))
            reader.Fail(at + ".parameter2", "warp direction " + std::to_string(tile.parameter2) +
                                                " is not 0 (north), 1 (east), 2 (south) or 3 (west)");
        if (tile.id < 0)
            reader.Fail(at + ".id", "tile id " + std::to_string(tile.id) + " is below 0 (hints use -1 for no tile)");
        // Coordinates start at 0 and the size is exclusive: on a 5 x 4 board, (4, 3) is the last
        // cell and (5, 0) is refused.
        if (tile.position.x < 0 || tile.position.y < 0 || tile.position.x >= level.size.x ||
            tile.position.y >= level.size.y)
            reader.Fail(at + ".position", "cell " + PointText(tile.position) + " is outside the " +
                                              std::to_string(level.size.x) + " x " + std::to_string(level.size.y) +
                                              " board");
        // One tile per cell, the same rule that LevelModel::AddTile enforces by throwing, but
        // reported here with the record path of both tiles.
        if (auto [it, added] = tileAtCell.emplace(tile.position, i); !added)
            reader.Fail(at + ".position", "cell " + PointText(tile.position) + " already holds serializedTiles[" +
                                              std::to_string(it->second) + "]");
        if (auto [it, added] = tileWithId.emplace(tile.id, i); !added)
            reader.Fail(at + ".id", "tile id " + std::to_string(tile.id) + " is already used by serializedTiles[" +
                                        std::to_string(it->second) + "]");
        level.serializedTiles.push_back(tile);
    }
    // A second pass, because a link may name a tile further down the list; tile 0 may point at the
    // id of tile 5, which is unknown while tile 0 is read.
    for (std::size_t i = 0; i < level.serializedTiles.size(); ++i) {
        const SerializedTileModel& tile = level.serializedTiles[i];
        if (tile.tileType != TileType::Teleport && tile.tileType != TileType::Warp)
            continue;
        const std::string at = Reader::Index("serializedTiles", i) + ".parameter1";
        auto target = tileWithId.find(tile.parameter1);
        // The map holds an index, so comparing it with `i` catches a tile that links to itself.
        // `target` must be known to exist before the next check dereferences it.
        if (target == tileWithId.end() || target->second == i)
            reader.Fail(at, "target tile " + std::to_string(tile.parameter1) + " is not another tile of the level");
        // Only teleports demand a partner of their own kind; a Warp may lead to any other tile.
        if (tile.tileType == TileType::Teleport && level.serializedTiles[target->second].tileType != TileType::Teleport)
            reader.Fail(at, "target tile " + std::to_string(tile.parameter1) + " is not a teleport");
    }

    // Tips: each on its own Source tile.
    const Json& tips = reader.Array(json, "serializedTips", "");
    std::unordered_map<std::int32_t, std::size_t> tipWithId;
    std::unordered_map<Point2D, std::size_t> tipAtCell;
    for (std::size_t i = 0; i < tips.size(); ++i) {
        const std::string at = Reader::Index("serializedTips", i);
        reader.RequireObject(tips[i], at, {"id", "position", "value"});
        SerializedTipModel tip;
        tip.id = reader.Int(tips[i], "id", at);
        tip.position = reader.Point(tips[i], "position", at);
        tip.value = reader.Int(tips[i], "value", at);
        if (auto [it, added] = tipWithId.emplace(tip.id, i); !added)
            reader.Fail(at + ".id", "tip id " + std::to_string(tip.id) + " is already used by serializedTips[" +
                                        std::to_string(it->second) + "]");
        if (tip.value <= 0)
            reader.Fail(at + ".value", "colour " + std::to_string(tip.value) + " must be positive");
        // Goes from the tip's cell to the tile there. Past the next check `source` is valid, which
        // the colour comparison further down relies on.
        auto source = tileAtCell.find(tip.position);
        if (source == tileAtCell.end() || level.serializedTiles[source->second].tileType != TileType::Source)
            reader.Fail(at + ".position", "tip " + std::to_string(tip.id) + " at " + PointText(tip.position) +
                                              " does not stand on a Source tile");
        // One tip per source: two tips with different ids on the same cell would pass the checks
        // above.
        if (auto [it, added] = tipAtCell.emplace(tip.position, i); !added)
            reader.Fail(at + ".position", "source " + PointText(tip.position) + " already holds serializedTips[" +
                                              std::to_string(it->second) + "]");
        // A Source tile that names a colour (0 leaves it to its tip, as the generator writes it) must
        // name its tip's: the board would otherwise pair the tip with another colour's destination.
        if (const std::int32_t tileColour = level.serializedTiles[source->second].parameter1;
            tileColour != 0 && tileColour != tip.value)
            reader.Fail(at + ".value", "colour " + std::to_string(tip.value) + " contradicts its Source tile, " +
                                           Reader::Index("serializedTiles", source->second) + ", of colour " +
                                           std::to_string(tileColour));
        level.serializedTips.push_back(tip);
    }
    // Runs once all tips are in, because it compares the complete sets of tiles and tips.
    CheckColours(reader, level, tipAtCell);

    // Hints: each names a tip of the record. Tile ids that match no tile are kept: they read as
    // missing tiles when the move is rebuilt. A record without hints is readable; it just cannot
    // be given hints or proven winnable.
    static const Json kNoHints = Json::array();
    // Both branches are const lvalues of the same type, so `hints` binds to the array without a
    // copy. The static empty array outlives the reference.
    const Json& hints = json.contains("serializedHints") ? reader.Array(json, "serializedHints", "") : kNoHints;
    for (std::size_t i = 0; i < hints.size(); ++i) {
        const std::string at = Reader::Index("serializedHints", i);
        reader.RequireObject(hints[i], at, {"tipID", "sourceID", "direction", "destinationID"});
        SerializedGameplayEventData hint;
        hint.tipID = reader.Int(hints[i], "tipID", at);
        hint.sourceID = reader.Int(hints[i], "sourceID", at);
        // The components are widened to 64 bits for the step test below, because the absolute
        // value of the smallest 32-bit integer does not fit 32 bits. (1, 0) and (0, -1) pass; (0,
        // 0), (1, 1) and (2, 0) do not.
        hint.direction = reader.Point(hints[i], "direction", at);
        // A step goes to a neighbouring cell (a warp or teleport passage starts with such a step
        // too); anything longer would be added to a cell position unchecked.
        if (std::abs(static_cast<std::int64_t>(hint.direction.x)) +
                std::abs(static_cast<std::int64_t>(hint.direction.y)) !=
            1)
            reader.Fail(at + ".direction",
                        "direction " + PointText(hint.direction) +
                            " is not a step to a neighbouring cell (one of x or y 1 or -1, the other 0)");
        hint.destinationID = reader.Int(hints[i], "destinationID", at);
        // -1 stands for no tile, which cannot clash with a real one because tile ids below 0 are
        // refused above.
        hint.secondaryDestinationID = reader.Int(hints[i], "secondaryDestinationID", at, -1);
        // When absent, the field keeps the default of the data type. When present on a 5 x 4
        // board, 1 to 20 are accepted, while 0, 2.5 and 21 are refused.
        if (hints[i].contains("hintSize")) {
            hint.hintSize = reader.Float(hints[i], "hintSize", at);
            const std::int64_t cells = static_cast<std::int64_t>(level.size.x) * level.size.y;
            if (std::floor(hint.hintSize) != hint.hintSize || hint.hintSize < 1.0f ||
                static_cast<double>(hint.hintSize) > static_cast<double>(cells))
                reader.Fail(at + ".hintSize", "hint size " + JsonInput::Quote(hints[i]["hintSize"]) +
                                                  " is not a whole number from 1 to " + std::to_string(cells) +
                                                  " (the board's cells)");
        }
        if (!tipWithId.contains(hint.tipID))
            reader.Fail(at + ".tipID", "hint names missing tip " + std::to_string(hint.tipID));
        level.serializedHints.push_back(hint);
    }
    return record;
}

// `sourceName` only labels messages. FromJson is called outside the try block because its errors
// already have the right type.
LevelRecordJson::Record LevelRecordJson::Parse(const std::string& text, const std::string& sourceName) {
    Json json;
    try {
        json = JsonInput::Parse(text, sourceName, kMaxRecordBytes);
    } catch (const Loom::JsonInputError& error) {
        throw RecordError(error);
    }
    return FromJson(json, sourceName);
}

// A negative indent gives one compact line without a final newline, the form that fits a file of
// one record per line. Otherwise the text spans several lines and ends in a newline.
std::string LevelRecordJson::Dump(const SerializedLevelModel& level, int indent) {
    const Json json = ToJson(level);
    if (indent < 0)
        return json.dump();
    // One line per field and per list entry: readable, and diffs stay small.
    const std::string pad(static_cast<std::size_t>(indent), ' ');
    std::string text = "{\n";
    std::size_t field = 0;
    // Nesting goes only two levels deep: a list entry is dumped compactly on its own line with
    // double padding, and a nested object such as size stays on the line of its field.
    for (const auto& [key, value] : json.items()) {
        text += pad + Json(key).dump() + ": ";
        // An empty array goes to the other branch and is written as [] on one line.
        if (value.is_array() && !value.empty()) {
            text += "[\n";
            for (std::size_t i = 0; i < value.size(); ++i)
                text += pad + pad + value[i].dump() + (i + 1 < value.size() ? ",\n" : "\n");
            text += pad + "]";
        } else {
            text += value.dump();
        }
        // `field` counts the fields already written, so the comma is left out after the last one;
        // JSON allows no trailing comma.
        text += ++field < json.size() ? ",\n" : "\n";
    }
    return text + "}\n";
}

LevelRecordJson::Record LevelRecordJson::ReadFile(const std::filesystem::path& path) {
    std::string text;
    try {
        text = JsonInput::ReadText(path, kMaxRecordBytes);
    } catch (const Loom::JsonInputError& error) {
        throw RecordError(error);
    }
    return Parse(text, path.string());
}

// Throws only when the file as a whole cannot be used, for instance unreadable or blank. A bad
// record inside it becomes an entry with `error` set, so the other records of the file are still
// returned.
std::vector<LevelRecordJson::Entry> LevelRecordJson::ReadEntries(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::error_code ec;
    // The error_code overloads do not throw. A path that fails here is treated as not regular and
    // goes on to ReadText, which then deals with it.
    const bool regular = std::filesystem::is_regular_file(path, ec);
    const std::uintmax_t size = regular ? std::filesystem::file_size(path, ec) : 0;
    if (regular && !ec && size > kMaxRecordBytes)
        return ReadLargeEntries(path, size);

    // A pipe tells no size: it may bring a file of record lines, each line held to the record cap.
    std::string text;
    try {
        text = JsonInput::ReadText(path, regular ? kMaxRecordBytes : kMaxRecordLinesBytes, "",
                                   JsonInput::Streams::Allowed);
    } catch (const Loom::JsonInputError& error) {
        throw RecordError(error);
    }
    if (IsBlank(text))
        throw LevelRecordError(name + ": the file is empty");
    std::vector<Entry> entries;
    // Parses one record and turns its failure into an entry. `line` is the 1-based line number, or
    // 0 when the text is taken as a whole.
    auto readOne = [&](const std::string& content, const std::string& source, std::int32_t line) {
        Entry entry;
        entry.line = line;
        try {
            entry.record = Parse(content, source);
        } catch (const LevelRecordError& error) {
            entry.error = error.what();
        }
        entries.push_back(std::move(entry));
    };
    // A parse failure is swallowed here because the text may still be JSON lines. If it turns out
    // not to be, readOne parses it again to obtain the message.
    std::optional<Json> whole;
    try {
        whole = JsonInput::Parse(text, name, kMaxRecordBytes);
    } catch (const Loom::JsonInputError&) {
    }
    // A single JSON value settles the format: a value that is no valid record gives one entry with
    // its error and is not retried line by line.
    if (whole) {
        Entry entry;
        try {
            entry.record = FromJson(*whole, name);
        } catch (const LevelRecordError& error) {
            entry.error = error.what();
        }
        entries.push_back(std::move(entry));
        return entries;
    }
    // Not one JSON value: JSON lines when the first non-blank line is a value on its own.
    std::vector<std::pair<std::int32_t, std::string>> lines;
    std::istringstream in(text);
    std::string line;
    // The number advances on blank lines too, so it matches what an editor shows.
    for (std::int32_t number = 1; std::getline(in, line); ++number)
        if (!IsBlank(line))
            lines.emplace_back(number, line);
    // Separates JSON lines from one broken record. A pretty-printed record with a missing comma
    // starts with a lone "{", which is no value by itself, so the file yields one error rather
    // than one for each of its lines.
    if (lines.size() < 2 || !IsJsonValue(lines.front().second, name)) {
        readOne(text, name, 0);
        return entries;
    }
    for (const auto& [number, content] : lines)
        readOne(content, name + ":" + std::to_string(number), number);
    return entries;
}

// A file too large for one record can still hold one record per line: it is read a line at a
// time, so neither the whole file nor an oversized line is ever held in memory.
std::vector<LevelRecordJson::Entry> LevelRecordJson::ReadLargeEntries(const std::filesystem::path& path,
                                                                      std::uintmax_t size) {
    const std::string name = path.string();
    // Built up front but thrown only when the first non-blank line shows that the file is not one
    // record per line.
    const std::string tooLarge = name + ": " + std::to_string(size) + " bytes is larger than the " +
                                 JsonInput::Bytes(kMaxRecordBytes) +
                                 " a level record may have, and its first line is not a record of its own";
    if (size > kMaxRecordLinesBytes)
        throw LevelRecordError(name + ": " + std::to_string(size) + " bytes is larger than the " +
                               JsonInput::Bytes(kMaxRecordLinesBytes) + " a file of level records may have");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw LevelRecordError(name + ": cannot open the file");
    std::vector<Entry> entries;
    std::string line;
    bool tooLong = false;
    // Reads from the stream buffer directly, so the byte limit applies while the line is being
    // read, before an oversized one could fill memory.
    for (std::int32_t number = 1; ReadBoundedLine(*in.rdbuf(), line, kMaxRecordBytes, tooLong); ++number) {
        if (!tooLong && IsBlank(line))
            continue;
        const std::string source = name + ":" + std::to_string(number);
        // Only the first non-blank line decides the format. Once an entry exists, a bad or
        // oversized line is recorded as an error entry and reading goes on.
        if (entries.empty() && (tooLong || !IsJsonValue(line, source)))
            throw LevelRecordError(tooLarge);
        // ReadBoundedLine stopped in the middle of the line. Skipping to its newline keeps the
        // remainder from being read as further lines and keeps `number` right.
        if (tooLong)
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        Entry entry;
        entry.line = number;
        // The oversized line throws inside the try block so that it ends in the same handler as a
        // record that fails to parse.
        try {
            if (tooLong)
                throw LevelRecordError(source + ": the line is larger than the " + JsonInput::Bytes(kMaxRecordBytes) +
                                       " a level record may have");
            entry.record = Parse(line, source);
        } catch (const LevelRecordError& error) {
            entry.error = error.what();
        }
        entries.push_back(std::move(entry));
    }
    if (in.bad())
        throw LevelRecordError(name + ": cannot read the file");
    // Reached without entries only when all lines were blank, since the first other line either
    // adds an entry or throws.
    if (entries.empty())
        throw LevelRecordError(name + ": the file is empty");
    return entries;
}

// Opening truncates, so the previous content is gone before the new text is written. Binary mode
// keeps the newlines from Dump as they are on every platform.
void LevelRecordJson::WriteFile(const std::filesystem::path& path, const SerializedLevelModel& level) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw LevelRecordError(path.string() + ": cannot open the file for writing");
    out << Dump(level);
    // Output may still sit in the stream's buffer after the insertion; flushing before the test
    // brings a failure such as a full disk to light here instead of losing it in the destructor.
    if (!out.flush())
        throw LevelRecordError(path.string() + ": cannot write the file");
}
