/*
 * Works out which folders a run uses and keeps the two chosen paths for the whole process. Each
 * resolver tries its sources in a fixed order and returns the first that is set; neither creates a
 * folder. The resolvers do not call RunFolders::Set, so until the caller does, RunFolders returns
 * empty paths.
 */
#include "engine/store/DataFolder.h"

#include <cstdlib>
#include <stdexcept>

namespace Loom {

namespace {
// A variable set to empty text counts as unset, so the search goes on to the next source.
std::optional<std::filesystem::path> FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    return std::filesystem::path(value);
}
} // namespace

namespace {
struct Folders {
    std::filesystem::path data;
    std::filesystem::path content;
};
Folders& RunState() {
    static Folders folders;
    return folders;
}
} // namespace

void RunFolders::Set(std::filesystem::path data, std::filesystem::path content) {
    RunState() = {std::move(data), std::move(content)};
}
const std::filesystem::path& RunFolders::Data() {
    return RunState().data;
}
const std::filesystem::path& RunFolders::Content() {
    return RunState().content;
}

std::filesystem::path ResolveDataFolder(const std::optional<std::string>& commandLineFolder) {
    if (commandLineFolder && !commandLineFolder->empty())
        return *commandLineFolder;
    if (auto folder = FromEnvironment("LOOM_DATA_DIR"))
        return *folder;
    // Only the shared locations get the program's own subfolder: XDG_DATA_HOME=/x gives /x/loom,
    // while LOOM_DATA_DIR=/x gives /x itself.
    if (auto folder = FromEnvironment("XDG_DATA_HOME"))
        return *folder / "loom";
    if (auto home = FromEnvironment("HOME"))
        return *home / ".local" / "share" / "loom";
    throw std::runtime_error("cannot find a data folder: give --data-dir, or set LOOM_DATA_DIR or HOME");
}

std::filesystem::path ResolveContentFolder(const std::optional<std::string>& commandLineFolder,
                                           const std::filesystem::path& executable) {
    if (commandLineFolder && !commandLineFolder->empty())
        return *commandLineFolder;
    if (auto folder = FromEnvironment("LOOM_CONTENT_DIR"))
        return *folder;
    const std::filesystem::path beside = executable.parent_path() / "content";
    // An installed program (PREFIX/bin/loom) finds its content in PREFIX/share/loom/content.
    const std::filesystem::path installed = executable.parent_path().parent_path() / "share" / "loom" / "content";
    // With an error code, a failed lookup counts as "no folder" instead of throwing. If neither
    // folder exists, the one beside the executable is returned.
    std::error_code error;
    if (!std::filesystem::is_directory(beside, error) && std::filesystem::is_directory(installed, error))
        return installed;
    return beside;
}

} // namespace Loom
