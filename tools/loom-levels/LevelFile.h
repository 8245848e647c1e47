#pragma once

#include "core/LevelRecordJson.h"
#include "tools/loom-levels/Commands.h"

#include <optional>
#include <string>
#include <vector>

namespace LoomLevels {

// The records of a level file (one record, or one per line), each with a title for messages.
struct LevelFileEntry {
    std::string title;
    LevelRecordJson::Entry entry;
};

// Reads every record of the file. On a file that cannot be read at all, prints the message to
// standard error and returns false.
bool ReadLevelFile(const std::string& path, std::vector<LevelFileEntry>& entries);

// The common start of a command taking one level FILE: prints `help` for --help, checks the
// arguments and reads the file. Returns the exit code to stop with, or nothing once `entries`
// holds the file's records.
std::optional<int> StartFileCommand(const std::string& command, const Arguments& args, const char* help,
                                    std::vector<LevelFileEntry>& entries);

} // namespace LoomLevels
