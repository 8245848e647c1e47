/*
 * Solves each record of a level file from its board and prints a solution, the number of solutions
 * and the measured difficulty. Each level is searched twice: once up to the first solution, which
 * is timed and drawn, and once through MeasuredDifficulty for the figures. SolutionBoard and
 * TipMoves turn the solver's list of steps into text. A record that fails doesn't stop the ones
 * after it; the exit code keeps the worst result.
 */
#include "core/LevelFactory.h"
#include "core/solver/MeasuredDifficulty.h"
#include "tools/loom-levels/BoardText.h"
#include "tools/loom-levels/Commands.h"
#include "tools/loom-levels/GeneratorCommandLine.h"
#include "tools/loom-levels/LevelFile.h"
#include "tools/loom-levels/SolveReport.h"

#include <chrono>
#include <iostream>
#include <map>
#include <sstream>

namespace LoomLevels {

namespace {
constexpr const char* kHelp =
    "Usage: loom-levels solve FILE [--cap N] [--moves N]\n\n"
    "Solves every level record in FILE from its board alone (its stored hints are not read) and\n"
    "prints a solution (each cell with the colour of the path covering it, then each tip's moves),\n"
    "or \"no solution\", or \"gave up after N moves\"; then the number of solutions, counted up to\n"
    "--cap (1000 by default; a count that reaches it is a lower bound), and the measured difficulty:\n"
    "the solution's moves, how many of them deduction forced (a tip left with one way on) and how\n"
    "many the search guessed, the guesses it made, how deep they nested and the dead ends it took\n"
    "back, and whether one solution fills every star.\n\n"
    "A solution is one path per tip from its source to a destination of its colour (a tip that no\n"
    "destination needs stays put); cells no path covers do not matter. Two solutions differ when a\n"
    "path differs. --moves caps the work (moves tried, 20000000 by default) for each search.\n\n"
    "Exit codes: 0 every level has a solution, 1 some level has none or the search gave up, 2 the\n"
    "file, a record or the command line is wrong.\n";

// The board with every covered cell showing the colour of its path ('+' where two cross).
std::string SolutionBoard(const LevelModel& level, const SolverResult& result) {
    // A step names its tip and not a colour, so the colours are looked up by tip id.
    std::map<std::int32_t, std::int32_t> colourOfTip;
    for (const auto& [id, tip] : level.tips)
        colourOfTip[id] = tip->value;
    std::map<std::int32_t, std::vector<std::int32_t>> colours;
    // The tile a tip starts on counts as covered before any step, so a tip that stays put still
    // shows its colour there.
    for (const auto& [id, tip] : level.tips)
        colours[level.GetTile(tip->position)->id].push_back(tip->value);
    for (const SerializedGameplayEventData& step : result.solution) {
        colours[step.destinationID].push_back(colourOfTip[step.tipID]);
        // One step can cover a second tile; a negative id means that it doesn't.
        if (step.secondaryDestinationID >= 0)
            colours[step.secondaryDestinationID].push_back(colourOfTip[step.tipID]);
    }
    std::string text;
    // Rows go from the highest y down to 0, so y grows upwards in the printed board.
    for (std::int32_t y = level.size.y - 1; y >= 0; --y) {
        text += "  ";
        for (std::int32_t x = 0; x < level.size.x; ++x) {
            const TileModel* tile = level.GetTile(x, y);
            char cell = '#';
            if (tile) {
                // An uncovered tile gets an empty list here and prints as '.'; '#' marks a cell
                // without a tile. A tile entered twice holds two colours and prints as '+'.
                const auto& covering = colours[tile->id];
                cell = covering.empty() ? '.' : covering.size() > 1 ? '+' : BoardText::ColourChar(covering.front());
            }
            text += std::string(x ? " " : "") + cell;
        }
        text += "\n";
    }
    return text;
}

// Appends one letter per step to the line of the step's tip, in solution order, giving a text such
// as "N N E". The letters in names must keep the order of the DirectionTetra values 0 to 3, since
// d indexes both.
std::string TipMoves(const LevelModel& level, const SolverResult& result) {
    std::map<std::int32_t, std::string> moves;
    for (const SerializedGameplayEventData& step : result.solution) {
        const char* names = "NESW";
        std::string& line = moves[step.tipID];
        for (int d = 0; d < 4; ++d)
            if (Loomkit::Utils::Math::Point2D::FromDirection(static_cast<Loomkit::Utils::Math::DirectionTetra>(d)) ==
                step.direction)
                line += std::string(line.empty() ? "" : " ") + names[d];
    }
    std::string text;
    // Goes through the level's tips and not the collected moves, so that a tip without a step is
    // listed too, as "stays".
    for (const auto& [id, tip] : level.tips) {
        const auto found = moves.find(id);
        text += "  tip " + std::to_string(id) + " (colour " + std::to_string(tip->value) + "): " +
                (found == moves.end() ? "stays" : found->second) + "\n";
    }
    return text;
}

} // namespace

int RunSolve(const Arguments& args) {
    if (WantsHelp(args)) {
        std::cout << kHelp;
        return kExitOk;
    }
    Arguments files, rest;
    // Splits off the options, so FILE may stand anywhere. An option without '=' takes the next
    // argument as its value: "--cap 50 a.txt" puts "--cap" and "50" into rest and "a.txt" into
    // files, while "--cap=50" stands alone. An option at the very end goes into rest without a
    // value.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].rfind("--", 0) == 0) {
            rest.push_back(args[i]);
            if (args[i].find('=') == std::string::npos && i + 1 < args.size())
                rest.push_back(args[++i]);
        } else {
            files.push_back(args[i]);
        }
    }
    GeneratorOptions options("solve", {"cap", "moves"});
    if (auto stop = options.Parse(rest))
        return *stop;
    if (files.size() != 1)
        return UsageError("solve", files.empty() ? "missing FILE" : "expected exactly one FILE");
    const auto cap = options.Integer("cap", 1, 1'000'000'000, 1000);
    // The default is the solver's own move limit, read from a default-constructed SolverOptions.
    const auto moveLimit = options.Integer("moves", 1, 1'000'000'000'000, SolverOptions{}.moveLimit);
    if (!cap || !moveLimit)
        return kExitUnreadable;
    std::vector<LevelFileEntry> entries;
    if (!ReadLevelFile(files[0], entries))
        return kExitUnreadable;

    SolverOptions counting;
    counting.solutionCap = *cap;
    counting.moveLimit = *moveLimit;
    int exitCode = kExitOk;
    for (const LevelFileEntry& file : entries) {
        if (!file.entry.record) {
            std::cerr << file.entry.error << "\n";
            // Plain assignment is enough: this is the highest of the exit codes (2), and the
            // std::max calls below can't lower it again.
            exitCode = kExitUnreadable;
            continue;
        }
        const auto level = LevelFactory::CreateLevelModel(file.entry.record->level);
        SolverOptions first = counting;
        // A cap of 1 ends this search at its first solution, so the time printed is not that of
        // the full count. The move limit stays the same for both searches.
        first.solutionCap = 1;
        const auto start = std::chrono::steady_clock::now();
        const SolverResult result = LevelSolver::Solve(*level, first);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const MeasuredDifficulty measured = MeasuredDifficulty::Of(*level, counting);
        std::ostringstream out;
        out << file.title << ": ";
        switch (result.outcome) {
        case SolverOutcome::Solved:
            out << "solved (first solution in " << ms << " ms)\n" << SolutionBoard(*level, result)
                << TipMoves(*level, result);
            break;
        case SolverOutcome::NoSolution:
            out << "no solution (proved in " << ms << " ms)\n";
            // Raises 0 to 1 but leaves a 2 from an earlier unreadable record in place.
            exitCode = std::max(exitCode, kExitNotWinnable);
            break;
        case SolverOutcome::GaveUp:
            out << "gave up after " << result.totalWork.moves << " moves (" << ms << " ms)\n";
            exitCode = std::max(exitCode, kExitNotWinnable);
            break;
        }
        out << "  " << SolutionCountText(measured, *cap) << "\n";
        // Tests the outcome of the measuring run, not that of the first search; the count above is
        // printed whatever the outcome.
        if (measured.outcome == SolverOutcome::Solved)
            out << "  " << DifficultyText(measured) << "\n";
        std::cout << out.str();
    }
    return exitCode;
}

} // namespace LoomLevels
