#pragma once

#include "core/LevelModel.h"
#include "core/solver/LevelSolver.h"

#include <cstdint>

// How hard a level is, measured by solving it from its board alone: how many solutions it has,
// and how much of its first solution deduction finds on its own (forced moves) against how much
// the search has to guess and take back.
struct MeasuredDifficulty {
    SolverOutcome outcome = SolverOutcome::GaveUp;
    // Solutions counted up to the cap; exact when `solutionsExact`.
    std::int64_t solutions = 0;
    bool solutionsExact = false;
    // The first solution: its moves, those deduction forced and those the search guessed.
    std::int32_t moves = 0;
    std::int64_t forcedMoves = 0;
    std::int64_t guessedMoves = 0;
    // The work up to the first solution: choices where deduction stalled, their deepest nesting,
    // and the dead boards met (each a guess that had to be taken back).
    std::int64_t guesses = 0;
    std::int32_t maxGuessDepth = 0;
    std::int64_t deadEnds = 0;
    // Star cells, and whether one solution fills them all (true on a level without stars).
    // `starsSettled` is false when the search for such a solution ran out of its budget.
    std::int32_t stars = 0;
    bool allStarsReachable = true;
    bool starsSettled = true;

    // Solves the level twice at most: counting solutions within `counting` (its cap and move
    // budget), then, on a level with stars whose first solution misses some, looking for one
    // solution that fills them all within `starMoveLimit` moves (0: not looked for, unsettled).
    static MeasuredDifficulty Of(const LevelModel& level, const SolverOptions& counting,
                                 std::int64_t starMoveLimit = kStarMoveLimit);
    static constexpr std::int64_t kStarMoveLimit = 200'000;

    // One number to order levels by; see MeasuredDifficulty.cpp for what it weighs.
    std::int32_t Score() const;
};
