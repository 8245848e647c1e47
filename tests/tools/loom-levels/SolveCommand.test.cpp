/*
 * Runs the loom-levels tool as a command and checks the text and exit codes of "solve" and
 * "validate --solve". The shipped samples stand for levels that have a solution, and the
 * hand-written board below for one that has none. A solvable level exits with 0, one without a
 * solution with 1, and a command line that cannot be used with 2.
 */
#include "ToolRun.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::HasSubstr;
using ToolRun::RunTool;
using ToolRun::Sample;

namespace {

// Colour 1 is walled in: its only neighbours are the source of colour 2 and a cell forced to
// colour 2. Its stored hints play colour 2 alone, so only the solver can tell it has no solution.
//   S2 D2 .
//   S1 F2 D1
const char* const kWalledIn =
    R"({"size":{"x":3,"y":2},"serializedTiles":[)"
    R"({"position":{"x":0,"y":0},"id":0,"tileType":2},{"position":{"x":0,"y":1},"id":1,"tileType":2},)"
    R"({"position":{"x":1,"y":0},"id":2,"tileType":5,"parameter1":2},{"position":{"x":1,"y":1},"id":3,"tileType":3,"parameter1":2},)"
    R"({"position":{"x":2,"y":0},"id":4,"tileType":3,"parameter1":1},{"position":{"x":2,"y":1},"id":5,"tileType":1}],)"
    R"("serializedTips":[{"id":0,"position":{"x":0,"y":0},"value":1},{"id":1,"position":{"x":0,"y":1},"value":2}],)"
    R"("serializedHints":[{"tipID":1,"sourceID":1,"direction":{"x":1,"y":0},"destinationID":3}]})";

} // namespace

TEST(LoomLevelsSolve, PrintsASolutionItsCountAndTheDifficulty) {
    const auto solved = RunTool({"solve", Sample("first-crossing")});
    ASSERT_EQ(solved.exitCode, 0) << solved.err;
    EXPECT_THAT(solved.out, HasSubstr("(first-crossing): solved"));
    // Each covered cell shows its colour, the crossing both ('+').
    EXPECT_THAT(solved.out, HasSubstr("  # 2 #\n  1 + 1\n  # 2 #\n"));
    // The path runs east twice along the middle row, through the crossing. Colour 2 covers three
    // cells downwards in the same way, which makes the 4 moves expected in the difficulty line.
    EXPECT_THAT(solved.out, HasSubstr("tip 0 (colour 1): E E\n"));
    EXPECT_THAT(solved.out, HasSubstr("solutions: 1 (unique)"));
    EXPECT_THAT(solved.out, HasSubstr("difficulty 4: 4 moves (4 forced, 0 guessed), 0 guesses"));

    // Once the count reaches the cap the search stops, so the output may claim only a lower bound,
    // not an exact number.
    const auto capped = RunTool({"solve", Sample("three-colors"), "--cap", "2"});
    ASSERT_EQ(capped.exitCode, 0) << capped.err;
    EXPECT_THAT(capped.out, HasSubstr("solutions: at least 2 (counting stops at 2)"));

    // A cap of 0 lies below the accepted range and a missing file name leaves nothing to solve:
    // both count as command line errors.
    const auto bad = RunTool({"solve", Sample("three-colors"), "--cap", "0"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(RunTool({"solve"}).exitCode, 2);
}

TEST(LoomLevelsSolve, ValidateSolveProvesEverySampleAndFindsALevelWithoutSolution) {
    // Walks the folder instead of a list of names, so a sample added later is held to the same
    // rule. The expectations do not abort, so one run reports every sample that fails.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(LOOM_SOURCE_DIR) / "content/levels/samples")) {
        const auto result = RunTool({"validate", "--solve", entry.path().string()});
        EXPECT_EQ(result.exitCode, 0) << entry.path() << ": " << result.err;
        EXPECT_THAT(result.out, HasSubstr("solvable without its hints")) << entry.path();
    }
    const ToolRun::TempDir dir;
    const auto file = dir.Write("walled-in.json", kWalledIn);
    const auto solve = RunTool({"solve", file.string()});
    // The file itself is readable, so the answer is 1, not the 2 of a bad command line.
    EXPECT_EQ(solve.exitCode, 1);
    EXPECT_THAT(solve.out, HasSubstr("walled-in.json: no solution"));
    // Here --solve follows the file, while the loop above puts it first: both orders must work.
    // Validate reports the failure on standard error, solve on standard output.
    const auto validate = RunTool({"validate", file.string(), "--solve"});
    EXPECT_EQ(validate.exitCode, 1);
    EXPECT_THAT(validate.err, HasSubstr("walled-in.json: no solution without its hints"));
}
