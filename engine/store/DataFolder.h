#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Loom {

// Where the program keeps what it writes: the folder given on the command line, else
// $LOOM_DATA_DIR, else $XDG_DATA_HOME/loom, else ~/.local/share/loom.
// Fails with std::runtime_error when none of these can be determined (no HOME at all).
std::filesystem::path ResolveDataFolder(const std::optional<std::string>& commandLineFolder);

// Where the authored content is read from: the folder given on the command line, else
// $LOOM_CONTENT_DIR, else the "content" folder beside the executable, else (an installed program,
// PREFIX/bin/loom) PREFIX/share/loom/content when that folder exists.
std::filesystem::path ResolveContentFolder(const std::optional<std::string>& commandLineFolder,
                                           const std::filesystem::path& executable);

// The folders of this run, set once by the program at start-up from the rules above; empty
// paths until then.
class RunFolders {
public:
    static void Set(std::filesystem::path data, std::filesystem::path content);
    static const std::filesystem::path& Data();
    static const std::filesystem::path& Content();
};

// The file name of the preference store inside the data folder.
inline constexpr const char* STORE_FILE_NAME = "prefs.sqlite3";

} // namespace Loom
