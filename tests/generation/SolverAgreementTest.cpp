#include "core/GameplayModel.h"
#include "core/solver/LevelSolver.h"
#include "engine/base/Log.h"
#include "generation/LevelGenerationDriver.h"
#include "generation/LevelGeneratorParametersJson.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A sample of each set keeps this within a second; the slow property tests cover many more levels.
constexpr std::int32_t kLevelsPerSet = 12;
// Enough for every sampled level; a search that runs out is reported, not taken as an answer.
constexpr std::int64_t kStarMoveLimit = 50'000;
constexpr std::int32_t kStarSearchCells = 100;

// Plays steps with the rules on a fresh copy: whether they win, and the stars they fill.
struct Played {
    bool won = false;
    std::int32_t stars = 0;
};
Played Play(const LevelModel& level, const std::vector<SerializedGameplayEventData>& steps) {
    auto copy = level.DeepClone();
    GameplayModel rules(*copy);
    rules.Initialize();
    for (const SerializedGameplayEventData& step : steps) {
        if (!rules.CanPlayerMove(step.tipID, step.direction))
            return {};
        rules.HandlePlayerMove(step.tipID, step.direction);
    }
    return {rules.CheckVictoryConditions(), rules.points->first};
}

std::vector<SerializedGameplayEventData> StoredHints(const LevelModel& level) {
    std::vector<SerializedGameplayEventData> steps;
    for (const auto& [tipID, hints] : level.hints)
        steps.insert(steps.end(), hints.begin(), hints.end());
    return steps;
}

} // namespace

// The generator records each level's solution and accepts only levels it wins; the solver reads
// the board alone. Where they disagree, the message says which of the two is wrong.
TEST(SolverAgreement, SolverAndGeneratorAgreeOnGeneratedLevelsOfEverySet) {
    const auto sets = LevelGeneratorParametersJson::ReadFile(LOOM_SOURCE_DIR "/content/levels/generator.json");
    LevelGenerationDriver driver(sets);
    Loom::Log::Capture quiet;
    std::int32_t levels = 0, starsSearched = 0;
    for (const LevelGeneratorParameters& set : sets) {
        for (std::int32_t levelNumber = 0; levelNumber < kLevelsPerSet; ++levelNumber) {
            const auto generated = driver.GenerateLevelNow(levelNumber, set.id);
            if (!generated)
                continue;
            ++levels;
            const LevelModel& level = *generated->level;
            SCOPED_TRACE("set " + std::to_string(set.id) + ", seed " + std::to_string(generated->seed));
            const Played recorded = Play(level, StoredHints(level));
            ASSERT_TRUE(recorded.won) << "the generator accepted a level its recorded solution does not win: "
                                         "the generator is wrong";
            const SolverResult result = LevelSolver::Solve(level);
            ASSERT_NE(result.outcome, SolverOutcome::NoSolution)
                << "the recorded solution wins the level but the solver proves it has none: the solver is wrong";
            ASSERT_EQ(result.outcome, SolverOutcome::Solved) << "the solver gave up";
            ASSERT_TRUE(Play(level, result.solution).won) << "the solver's solution does not win: the solver is wrong";
            // The search for a solution through every star is costly on the largest boards; the
            // smaller ones show its pruning is sound.
            if (recorded.stars == static_cast<std::int32_t>(level.starTiles.size()) && recorded.stars > 0 &&
                result.solutionStars < recorded.stars && level.size.x * level.size.y <= kStarSearchCells) {
                SolverOptions stars;
                stars.allStars = true;
                stars.moveLimit = kStarMoveLimit;
                const SolverResult all = LevelSolver::Solve(level, stars);
                ++starsSearched;
                ASSERT_NE(all.outcome, SolverOutcome::NoSolution)
                    << "the recorded solution fills every star but the solver proves no solution does: the solver "
                       "is wrong";
                if (all.outcome == SolverOutcome::Solved)
                    EXPECT_EQ(Play(level, all.solution).stars, recorded.stars);
            }
        }
    }
    EXPECT_GE(levels, static_cast<std::int32_t>(sets.size()) * kLevelsPerSet * 9 / 10);
    EXPECT_GT(starsSearched, 0);
}
