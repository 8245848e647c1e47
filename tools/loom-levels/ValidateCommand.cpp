/*
 * Checks each record of a file in two stages: entries without a record are reported as unreadable,
 * the others have their stored hints replayed by HintReplay. Successes go to stdout and problems
 * to stderr, one line per record. The walk never stops early, and the exit code reflects the worst
 * outcome seen.
 */
#include "core/HintReplay.h"
#include "tools/loom-levels/Commands.h"
#include "tools/loom-levels/LevelFile.h"

#include <algorithm>
#include <iostream>

namespace LoomLevels {

namespace {
constexpr const char* kHelp =
    "Usage: loom-levels validate FILE\n\n"
    "Reads every level record in FILE (one JSON record, or one record per line), reports the\n"
    "first problem of a record that cannot be read (unknown tile type, tile outside the board,\n"
    "two tiles on one cell, duplicate tile or tip ids, a tip off its Source tile, a hint naming\n"
    "a missing tip, a size below 0 or above 64 x 64, no Destination tile, a colour without\n"
    "exactly one tip and one destination, a colour below 1, a hintSize that is not a whole\n"
    "number of cells, a missing parameter1, JSON nested deeper than 64 levels or with a repeated\n"
    "key, a record above 4 MiB, ...), then replays the stored hints with the rules and says\n"
    "whether they win the level. Every tip needs stored steps of its own, or the hint display\n"
    "cannot serve the level.\n\n"
    "Exit codes: 0 every record is valid and its hints win it, 1 a record's hints do not win\n"
    "it (or a tip has none), 2 the file or a record cannot be read.\n";
} // namespace

int RunValidate(const Arguments& args) {
    std::vector<LevelFileEntry> entries;
    if (auto stop = StartFileCommand("validate", args, kHelp, entries))
        return *stop;
    int exitCode = kExitOk;
    for (const LevelFileEntry& file : entries) {
        if (!file.entry.record) {
            std::cerr << file.entry.error << "\n";
            // A plain assignment is enough here because this is the highest code the loop can set.
            exitCode = kExitUnreadable;
            continue;
        }
        const HintReplayResult replay = HintReplay::Replay(file.entry.record->level);
        // Winning is not sufficient: a tip without stored steps still fails the record. This case
        // has to be tested before the plain win below, which would otherwise accept it. Only the
        // first such tip is named.
        if (replay.won && !replay.tipsWithoutHints.empty()) {
            std::cerr << file.title << ": its stored hints win it, but tip " << replay.tipsWithoutHints.front()
                      << " has no stored hint steps, so hints cannot be shown\n";
            // The maximum keeps an earlier, worse result: with an unreadable record (2) followed
            // by an unwinnable one (1), the run still exits with 2.
            exitCode = std::max(exitCode, kExitNotWinnable);
        } else if (replay.won) {
            std::cout << file.title << ": valid; its " << replay.stepsPlayed << " stored hint steps win it\n";
        } else {
            std::cerr << file.title << ": not winnable: " << replay.problem << "\n";
            exitCode = std::max(exitCode, kExitNotWinnable);
        }
    }
    return exitCode;
}

} // namespace LoomLevels
