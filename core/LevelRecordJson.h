#pragma once

#include "core/SerializedLevelModel.h"

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A level record that cannot be read: the message names the source and the JSON path of the
// offending entry, e.g. "level.json: $.serializedTiles[3].tileType: unknown tile type 12".
class LevelRecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Level records as JSON: the record's fields in declaration order plus "name". Reading checks
// everything a level needs to be playable and gives either a whole record or an error. Fields
// it does not know are ignored (the generator's lines carry "seed" and "parametersID", which
// are handed back as they are); "name", "stars", "isTutorial", "id", tile parameters,
// "secondaryDestinationID" and "hintSize" may be left out and take their defaults.
class LevelRecordJson {
public:
    // A record of the largest board (64 x 64) with every hint step is about 1 MiB pretty-printed.
    static constexpr std::uintmax_t kMaxRecordBytes = 4u << 20;
    // A file of one record per line, as the generator writes them.
    static constexpr std::uintmax_t kMaxRecordLinesBytes = 256u << 20;

    struct Record {
        SerializedLevelModel level;
        std::optional<nlohmann::ordered_json> seed;
        std::optional<nlohmann::ordered_json> parametersID;
    };

    // One record of a file; `line` is 0 for a file holding a single JSON value.
    struct Entry {
        std::int32_t line = 0;
        std::optional<Record> record;
        // The full message when the entry could not be read.
        std::string error;
    };

    static nlohmann::ordered_json ToJson(const SerializedLevelModel& level);
    // Throws LevelRecordError "<sourceName>: <json path>: <problem>"; the path starts at
    // `pathPrefix` (the document root "$" when it is empty) for a record inside a larger document.
    static Record FromJson(const nlohmann::ordered_json& json, const std::string& sourceName,
                           const std::string& pathPrefix = "");
    // Parses text holding one record; syntax errors are LevelRecordErrors too.
    static Record Parse(const std::string& text, const std::string& sourceName);
    static std::string Dump(const SerializedLevelModel& level, int indent = 2);

    // A file holding one record (possibly pretty-printed). Throws LevelRecordError, also when
    // the file cannot be opened.
    static Record ReadFile(const std::filesystem::path& path);
    // A file holding one record, or one record per line (JSON lines; blank lines skipped).
    // Throws LevelRecordError only when the file cannot be opened or holds nothing.
    static std::vector<Entry> ReadEntries(const std::filesystem::path& path);
    static void WriteFile(const std::filesystem::path& path, const SerializedLevelModel& level);

private:
    static std::vector<Entry> ReadLargeEntries(const std::filesystem::path& path, std::uintmax_t size);
};
