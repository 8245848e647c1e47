#pragma once

#include "core/LevelModel.h"
#include "core/SerializedGameplayEventData.h"

#include <cstdint>
#include <vector>

// What a search may spend and what it looks for.
struct SolverOptions {
    // Stop counting once this many solutions are found (1: the first solution is enough; 2: decides
    // whether the solution is unique).
    std::int64_t solutionCap = 1;
    // Stop after this many moves tried (forced and guessed); a budget in work rather than time keeps
    // the answer the same on every machine.
    std::int64_t moveLimit = 20'000'000;
    // Count only solutions that fill every star cell.
    bool allStars = false;
};

// The work of the search, player-like: moves that deduction forces come first, a guess is made
// only where deduction stalls (no tip is left with a single way on).
struct SolverWork {
    // Moves made because they were the only way on for their tip.
    std::int64_t forcedMoves = 0;
    // Places where deduction stalled and the search chose among several moves of one tip.
    std::int64_t guesses = 0;
    // The most guesses open at once (the nesting of choices).
    std::int32_t maxGuessDepth = 0;
    // Boards found dead: a tip without a way on, a destination no tip can reach any more.
    std::int64_t deadEnds = 0;
    // Every move made (forced and guessed, on branches given up too).
    std::int64_t moves = 0;
};

enum class SolverOutcome { Solved, NoSolution, GaveUp };

struct SolverResult {
    SolverOutcome outcome = SolverOutcome::GaveUp;
    // The first solution's steps in an order in which the rules accept them, ready to replay.
    std::vector<SerializedGameplayEventData> solution;
    // Star cells the first solution fills.
    std::int32_t solutionStars = 0;
    // Solutions found; the exact number when `countComplete`, else a lower bound.
    std::int64_t solutions = 0;
    // The search ran to its end (every solution counted, or none exists).
    bool countComplete = false;
    // Work up to the first solution (or to the end when there is none), and work in all.
    SolverWork firstSolutionWork;
    SolverWork totalWork;
    // On the first solution's own line of play: forced moves and guesses taken on it.
    std::int64_t solutionForcedMoves = 0;
    std::int64_t solutionGuessedMoves = 0;
};

// Solves a level from its board alone (tiles and tips; stored hints are not read).
//
// A solution is a set of paths, one per tip, that wins the level: every destination is filled. A
// tip's path runs from its source to a destination of its colour, or is empty (a tip no
// destination needs stays put); cells no path covers do not matter. Two solutions differ when some
// tip's path differs (its cells, or the order it takes them, which only a crossing cell entered
// twice can change). With `allStars` only solutions that fill every star cell count.
//
// The search is depth first over one tip's next move at a time, so every solution is met exactly
// once: before each choice, deduction fills in forced moves (a tip with one move left that still
// lets it reach its destination) and drops boards where some tip or destination is cut off.
class LevelSolver {
public:
    // Throws std::invalid_argument for a board the rules cannot play (see SolverBoard::Of).
    static SolverResult Solve(const LevelModel& level, const SolverOptions& options = {});

    // Moves the plain search may spend before restarts take over (see Solve).
    static constexpr std::int64_t kFirstShare = 20'000;
    // The budget unit of the restarts after it.
    static constexpr std::int64_t kRestartUnit = 2'000;
};
