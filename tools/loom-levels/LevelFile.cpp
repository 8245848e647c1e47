/*
 * Loads a level file for the commands that take a single FILE and gives each record a title for
 * messages. StartFileCommand deals with help and the argument count, then ReadLevelFile appends
 * the entries.
 */
#include "tools/loom-levels/LevelFile.h"

#include <iostream>

namespace LoomLevels {

bool ReadLevelFile(const std::string& path, std::vector<LevelFileEntry>& entries) {
    std::vector<LevelRecordJson::Entry> read;
    try {
        read = LevelRecordJson::ReadEntries(path);
    } catch (const LevelRecordError& error) {
        std::cerr << error.what() << "\n";
        return false;
    }
    for (auto& entry : read) {
        std::string title = path;
        if (entry.line > 0)
            title += ":" + std::to_string(entry.line);
        if (entry.record && !entry.record->level.name.empty())
            title += " (" + entry.record->level.name + ")";
        // The title has to be finished before this move, since it reads the entry.
        entries.push_back({std::move(title), std::move(entry)});
    }
    return true;
}

std::optional<int> StartFileCommand(const std::string& command, const Arguments& args, const char* help,
                                    std::vector<LevelFileEntry>& entries) {
    if (WantsHelp(args)) {
        std::cout << help;
        return kExitOk;
    }
    if (args.size() != 1)
        return UsageError(command, args.empty() ? "missing FILE" : "expected exactly one FILE");
    if (!ReadLevelFile(args[0], entries))
        return kExitUnreadable;
    return std::nullopt;
}

} // namespace LoomLevels
