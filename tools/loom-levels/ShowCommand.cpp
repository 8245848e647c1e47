/*
 * Prints the board of each readable record to stdout, then one legend for them all.
 * StartFileCommand either ends the run with an exit code or leaves the entries to walk. An
 * unreadable entry sends its error to stderr and the walk goes on, so the remaining boards still
 * appear.
 */
#include "tools/loom-levels/BoardText.h"
#include "tools/loom-levels/Commands.h"
#include "tools/loom-levels/LevelFile.h"

#include <iostream>

namespace LoomLevels {

namespace {
constexpr const char* kHelp =
    "Usage: loom-levels show FILE\n\n"
    "Prints the board of every level record in FILE (one JSON record, or one record per line\n"
    "as the generator prints them), north row first, followed by a legend.\n\n"
    "Exit codes: 0 every record was shown, 2 the file or a record cannot be read.\n";
} // namespace

int RunShow(const Arguments& args) {
    std::vector<LevelFileEntry> entries;
    if (auto stop = StartFileCommand("show", args, kHelp, entries))
        return *stop;
    int exitCode = kExitOk;
    bool shown = false;
    for (const LevelFileEntry& file : entries) {
        if (!file.entry.record) {
            std::cerr << file.entry.error << "\n";
            exitCode = kExitUnreadable;
            continue;
        }
        // The blank line goes between boards only, so skipped records leave no gap.
        if (shown)
            std::cout << "\n";
        std::cout << BoardText::Render(file.entry.record->level, file.title);
        shown = true;
    }
    if (shown)
        std::cout << "\n" << BoardText::Legend();
    return exitCode;
}

} // namespace LoomLevels
