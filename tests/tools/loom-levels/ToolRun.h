/*
 * Helpers for tests that run the loom-levels program. RunTool quotes the arguments into a shell
 * command, redirects both output streams into a TempDir, and reads them back with Slurp.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace ToolRun {

struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An apostrophe closes the quotes, is escaped, and opens them again: it's becomes 'it'\''s'.
inline std::string Quote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A fresh folder for one test's files, removed afterwards.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // mkdtemp writes the chosen name over the six X's, so the pattern must be a modifiable
        // string.
        std::string pattern = (std::filesystem::temp_directory_path() / "loom-levels-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(path / name) << text;
        return path / name;
    }
};

// Runs loom-levels with the arguments, capturing both output streams.
inline Result RunTool(const std::vector<std::string>& args) {
    const TempDir scratch;
    std::string command = Quote(LOOM_LEVELS_BIN);
    for (const std::string& arg : args)
        command += " " + Quote(arg);
    command += " >" + Quote((scratch.path / "out").string()) + " 2>" + Quote((scratch.path / "err").string());
    const int status = std::system(command.c_str());
    Result result;
    // Without a normal exit the code is -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = Slurp(scratch.path / "out");
    result.err = Slurp(scratch.path / "err");
    return result;
}

inline std::string Sample(const std::string& name) {
    return std::string(LOOM_SOURCE_DIR) + "/content/levels/samples/" + name + ".json";
}

} // namespace ToolRun
