/*
 * Maps level names to JSON files in one folder and moves records between memory and those files.
 * Save and Load both go through PathOf, which refuses an unsuitable name before a file is touched,
 * and List applies the same name rule, so what it returns can be handed to Load.
 */
#include "gameplay/editor/CustomLevelStore.h"

#include "core/LevelRecordJson.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

bool CustomLevelStore::IsSafeName(std::string_view name) {
    // The empty test comes first because front() needs a character. Refusing a leading '.' also
    // keeps level names apart from Save's temporary files, which begin with one.
    if (name.empty() || name.size() > MAX_NAME_LENGTH || name.front() == '.')
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == '.';
    });
}

std::filesystem::path CustomLevelStore::PathOf(const std::string& name) const {
    if (!IsSafeName(name))
        throw std::invalid_argument("The level name \"" + name.substr(0, 40) +
                                    "\" is not a safe file name (1 to 64 letters, digits, '-', '_' or '.', "
                                    "not starting with '.')");
    return folder / (name + ".json");
}

std::filesystem::path CustomLevelStore::Save(const SerializedLevelModel& record) const {
    const std::filesystem::path target = PathOf(record.name);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw std::runtime_error(folder.string() + ": cannot make the folder (" + error.message() + ")");
    // Lies in the target's own folder so that the rename stays within one file system; the process
    // id keeps two running editors off the same temporary.
    const std::filesystem::path temporary =
        folder / ("." + record.name + ".json.tmp-" + std::to_string(static_cast<long>(::getpid())));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << LevelRecordJson::Dump(record) << '\n';
        // Pushes buffered text out now, so that a full disk shows in the stream's state before the
        // rename.
        out.flush();
        if (!out) {
            std::filesystem::remove(temporary, error);
            throw std::runtime_error(target.string() + ": cannot be written");
        }
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error(target.string() + ": cannot be written (" + error.message() + ")");
    }
    return target;
}

std::vector<std::string> CustomLevelStore::List() const {
    std::vector<std::string> names;
    std::error_code error;
    // Given an error code, a folder that does not exist yet yields an empty range instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() == ".json" && entry.is_regular_file(error) && IsSafeName(path.stem().string()))
            names.push_back(path.stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

SerializedLevelModel CustomLevelStore::Load(const std::string& name) const {
    SerializedLevelModel record = LevelRecordJson::ReadFile(PathOf(name)).level;
    // A nameless record takes its file's name, so saving it again reaches the same file.
    if (record.name.empty())
        record.name = name;
    return record;
}
