#include "core/solver/MeasuredDifficulty.h"

#include <cmath>

MeasuredDifficulty MeasuredDifficulty::Of(const LevelModel& level, const SolverOptions& counting,
                                          std::int64_t starMoveLimit) {
    MeasuredDifficulty measured;
    SolverOptions options = counting;
    options.allStars = false;
    const SolverResult result = LevelSolver::Solve(level, options);
    measured.outcome = result.outcome;
    measured.solutions = result.solutions;
    measured.solutionsExact = result.countComplete;
    measured.moves = static_cast<std::int32_t>(result.solution.size());
    measured.forcedMoves = result.solutionForcedMoves;
    measured.guessedMoves = result.solutionGuessedMoves;
    measured.guesses = result.firstSolutionWork.guesses;
    measured.maxGuessDepth = result.firstSolutionWork.maxGuessDepth;
    measured.deadEnds = result.firstSolutionWork.deadEnds;
    measured.stars = static_cast<std::int32_t>(level.starTiles.size());
    if (measured.stars > 0 && result.outcome == SolverOutcome::Solved) {
        if (result.solutionStars == measured.stars) {
            measured.allStarsReachable = true;
        } else if (starMoveLimit <= 0) {
            measured.allStarsReachable = false;
            measured.starsSettled = false;
        } else {
            SolverOptions stars = counting;
            stars.solutionCap = 1;
            stars.allStars = true;
            stars.moveLimit = starMoveLimit;
            const SolverOutcome outcome = LevelSolver::Solve(level, stars).outcome;
            measured.allStarsReachable = outcome == SolverOutcome::Solved;
            measured.starsSettled = outcome != SolverOutcome::GaveUp;
        }
    } else if (result.outcome != SolverOutcome::Solved) {
        measured.allStarsReachable = false;
        measured.starsSettled = result.outcome == SolverOutcome::NoSolution;
    }
    return measured;
}

std::int32_t MeasuredDifficulty::Score() const {
    // The cells to draw are the base. Every move the search had to guess counts once more, every
    // board it had to take back twice (on a log scale, so one stubborn corner does not outweigh the
    // rest), and a level with many solutions is easier: any path tends to work.
    const double deadEndWork = 8.0 * std::log2(1.0 + static_cast<double>(deadEnds));
    const double freedom = 4.0 * std::log10(static_cast<double>(std::max<std::int64_t>(1, solutions)));
    const double score = static_cast<double>(moves) + static_cast<double>(guessedMoves) + deadEndWork - freedom;
    return static_cast<std::int32_t>(std::lround(std::max(0.0, score)));
}
