/*
 * Puts a level's measured figures into words. SolutionCountText separates a complete count from
 * the two kinds of lower bound, and DifficultyText ends with what is known about filling the
 * stars.
 */
#include "tools/loom-levels/SolveReport.h"

namespace LoomLevels {

std::string SolutionCountText(const MeasuredDifficulty& measured, std::int64_t cap) {
    const std::string count = std::to_string(measured.solutions);
    // Exactness comes first, so a complete count that happens to equal the cap is still reported
    // as complete.
    if (measured.solutionsExact)
        return "solutions: " + count + (measured.solutions == 1 ? " (unique)" : " (all counted)");
    // An inexact count of 1000 with a cap of 1000 stopped at the cap; an inexact 340 ran out of
    // moves.
    if (measured.solutions >= cap)
        return "solutions: at least " + count + " (counting stops at " + std::to_string(cap) + ")";
    return "solutions: at least " + count + " (counting gave up within its move budget)";
}

std::string DifficultyText(const MeasuredDifficulty& measured) {
    std::string text = "difficulty " + std::to_string(measured.Score()) + ": " + std::to_string(measured.moves) +
                       " moves (" + std::to_string(measured.forcedMoves) + " forced, " +
                       std::to_string(measured.guessedMoves) + " guessed), " + std::to_string(measured.guesses) +
                       " guesses nested up to " + std::to_string(measured.maxGuessDepth) + " deep, " +
                       std::to_string(measured.deadEnds) + " dead ends";
    const std::string stars = std::to_string(measured.stars) + " stars";
    // The order matters: a solution through all stars, then a settled negative, then an open
    // result. A level without stars gets no clause.
    if (measured.stars > 0 && measured.allStarsReachable)
        text += "; all " + stars + " reachable together";
    else if (measured.stars > 0 && measured.starsSettled)
        text += "; no solution fills all " + stars;
    else if (measured.stars > 0)
        text += "; no solution filling all " + stars + " found within the search's budget";
    return text;
}

} // namespace LoomLevels
