#pragma once

#include "core/SerializedLevelModel.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The level editor's records as files: <folder>/<name>.json, one pretty-printed level record each,
// in the format `loom-levels validate` reads. A record is written to a temporary file first and
// renamed over the old one, so a killed editor never leaves half a record.
class CustomLevelStore {
public:
    // The folder inside the data folder.
    static constexpr const char* FOLDER_NAME = "CustomLevels";
    static constexpr std::size_t MAX_NAME_LENGTH = 64;

    explicit CustomLevelStore(std::filesystem::path folder) : folder(std::move(folder)) {}

    // A name that is one plain file name on every system: 1 to 64 letters, digits, '-', '_' or '.',
    // not starting with '.'.
    static bool IsSafeName(std::string_view name);

    // Writes the record under its name; throws std::invalid_argument for a name that is not safe and
    // std::runtime_error naming the file when it cannot be written. Returns the file written.
    std::filesystem::path Save(const SerializedLevelModel& record) const;
    // The names of the stored records, sorted.
    std::vector<std::string> List() const;
    // Reads a stored record (LevelRecordError when it cannot be read; std::invalid_argument for an unsafe name).
    SerializedLevelModel Load(const std::string& name) const;

    const std::filesystem::path& Folder() const { return folder; }
    std::filesystem::path PathOf(const std::string& name) const;

private:
    std::filesystem::path folder;
};
