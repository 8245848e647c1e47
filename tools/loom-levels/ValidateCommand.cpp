/*
 * Checks the records of a level file by replaying their stored hints and, with --solve, by solving
 * each board without them. RunValidate takes --solve out of the arguments, has the shared file
 * command code read the entries, then judges them one by one. Successes go to standard output and
 * problems to standard error, and the exit code ends up as the worst result of any record.
 */
#include "core/HintReplay.h"
#include "core/LevelFactory.h"
#include "core/solver/LevelSolver.h"
#include "tools/loom-levels/Commands.h"
#include "tools/loom-levels/LevelFile.h"

#include <algorithm>
#include <iostream>

namespace LoomLevels {

namespace {
constexpr const char* kHelp =
    "Usage: loom-levels validate FILE [--solve]\n\n"
    "Reads every level record in FILE (one JSON record, or one record per line), reports the\n"
    "first problem of a record that cannot be read (unknown tile type, tile outside the board,\n"
    "two tiles on one cell, duplicate tile or tip ids, a tip off its Source tile, a hint naming\n"
    "a missing tip, a size below 0 or above 64 x 64, no Destination tile, a colour without\n"
    "exactly one tip and one destination, a colour below 1, a hintSize that is not a whole\n"
    "number of cells, a missing parameter1, JSON nested deeper than 64 levels or with a repeated\n"
    "key, a record above 4 MiB, ...), then replays the stored hints with the rules and says\n"
    "whether they win the level. Every tip needs stored steps of its own, or the hint display\n"
    "cannot serve the level.\n\n"
    "--solve also solves every record from its board alone, without its hints, and says so when no\n"
    "solution exists or the search gives up (after 20000000 moves).\n\n"
    "Exit codes: 0 every record is valid and its hints win it, 1 a record's hints do not win\n"
    "it (or a tip has none, or with --solve it has no solution of its own), 2 the file or a record\n"
    "cannot be read.\n";

// Proves the level solvable from its board alone; prints the problem and returns false otherwise.
bool SolvesWithoutHints(const LevelFileEntry& file) {
    const auto level = LevelFactory::CreateLevelModel(file.entry.record->level);
    // No options are passed, so the solver's defaults set the limit.
    const SolverResult result = LevelSolver::Solve(*level);
    switch (result.outcome) {
    case SolverOutcome::Solved:
        std::cout << file.title << ": solvable without its hints (" << result.solution.size() << " moves)\n";
        return true;
    case SolverOutcome::NoSolution:
        std::cerr << file.title << ": no solution without its hints\n";
        return false;
    case SolverOutcome::GaveUp:
        // Leaves the switch for the message below; the other two outcomes have returned by then.
        break;
    }
    std::cerr << file.title << ": the solver gave up after " << result.totalWork.moves
              << " moves without finding a solution\n";
    return false;
}
} // namespace

int RunValidate(const Arguments& args) {
    // Works on a copy without the flag, because StartFileCommand gets the remaining arguments and
    // isn't told about --solve.
    Arguments files = args;
    const bool solve = std::erase(files, std::string("--solve")) > 0;
    // Counts in args, as std::erase has already removed every copy from files.
    if (std::count(args.begin(), args.end(), "--solve") > 1)
        return UsageError("validate", "--solve is given twice");
    std::vector<LevelFileEntry> entries;
    if (auto stop = StartFileCommand("validate", files, kHelp, entries))
        return *stop;
    int exitCode = kExitOk;
    for (const LevelFileEntry& file : entries) {
        if (!file.entry.record) {
            std::cerr << file.entry.error << "\n";
            exitCode = kExitUnreadable;
            continue;
        }
        const HintReplayResult replay = HintReplay::Replay(file.entry.record->level);
        // Tested before the plain win: a replay can win while some tip has no steps of its own,
        // and the next branch would call that record valid. The message names the first such tip.
        if (replay.won && !replay.tipsWithoutHints.empty()) {
            std::cerr << file.title << ": its stored hints win it, but tip " << replay.tipsWithoutHints.front()
                      << " has no stored hint steps, so hints cannot be shown\n";
            exitCode = std::max(exitCode, kExitNotWinnable);
        } else if (replay.won) {
            std::cout << file.title << ": valid; its " << replay.stepsPlayed << " stored hint steps win it\n";
        } else {
            std::cerr << file.title << ": not winnable: " << replay.problem << "\n";
            exitCode = std::max(exitCode, kExitNotWinnable);
        }
        // Runs whatever the replay said, so a record with losing hints still shows whether its
        // board can be solved. The std::max keeps a 2 from an earlier unreadable record.
        if (solve && !SolvesWithoutHints(file))
            exitCode = std::max(exitCode, kExitNotWinnable);
    }
    return exitCode;
}

} // namespace LoomLevels
