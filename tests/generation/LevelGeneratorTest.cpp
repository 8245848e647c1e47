/*
 * Tests the level generator in two ways: single steps on small hand-laid boards, and whole runs
 * over ranges of seeds. A whole run needs Initialize with parameters first and then Generate,
 * which gives a level or null. After a refused run BuildLevelModel still shows the board that was
 * reached, so many checks look at refused boards as well. The steps draw from the shared random
 * numbers, so some tests seed them or compare their state before and after.
 */
#include "generation/LevelGenerator.h"

#include "core/LevelFactory.h"
#include "core/TeleportTileModel.h"
#include "core/WarpTileModel.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "tests/support/CountingAllocator.h"

#include <gtest/gtest.h>
#include <set>

using Loomkit::Utils::Math::Point2D;

namespace {

// A generator over an empty board of the given size, ready for its steps to be called.
struct BoardFixture {
    LevelGenerator generator;

    // The size goes in before InitializeStructures, which takes no argument and works from it.
    // Initialize is not called, so the steps run with the parameters a new generator holds.
    explicit BoardFixture(Point2D size) {
        generator.levelSize = size;
        generator.InitializeStructures();
    }
    // Taking the id from the generator's own counter keeps hand-laid tiles distinct and leaves the
    // counter ready for tiles that a step lays later.
    void Plain(Point2D position) { generator.board.Place(position, TileType::Standard, generator.tileID++, 0, 1); }
};

// The priorities of the special kinds are equal, and those with a limit may appear up to three
// times. The path length of 3 matters: the test of the length limit below shows that a limit of 2
// lays no special cells.
LevelGeneratorParameters EverySpecialCell() {
    LevelGeneratorParameters p;
    p.minXSize = 5;
    p.maxXSize = 6;
    p.maxYSize = 7;
    p.minColors = 3;
    p.maxColors = 5;
    p.maxPathLength = 3;
    p.finishProbability = 0.1f;
    p.forcedColorPriority = 1.0f;
    p.maxForcedColor = 3;
    p.multilayerPriority = 1.0f;
    p.maxMultilayer = 3;
    p.teleportPriority = 1.0f;
    p.warpPriority = 1.0f;
    p.maxWarp = 3;
    p.starCount = 2;
    // The largest board has 6 x 7 = 42 cells and the empty cells must stay below this limit, so
    // emptiness refuses a run there only when at most two tiles were laid.
    p.maxEmptyTiles = 40;
    return p;
}

TEST(LevelGenerator, TeleportExitsAreEmptyCellsWithAFreeNeighbour) {
    BoardFixture board({3, 3});
    board.Plain({1, 1});
    // The list is compared in order: column by column from x = 0, and upwards in y within a
    // column.
    const std::vector<Point2D> expected{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
    EXPECT_EQ(board.generator.FindPossibleTeleportPositions({1, 1}), expected);

    // (0, 0) is left without a free neighbour other than the excluded (0, 1).
    board.Plain({1, 0});
    // The cell passed in is neither offered as an exit nor counted as a free neighbour. (2, 0)
    // stays in the list although (1, 0) is taken, because (2, 1) is still free.
    EXPECT_EQ(board.generator.FindPossibleTeleportPositions({0, 1}),
              (std::vector<Point2D>{{0, 2}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}));
}

// The constant-time test the candidate search uses must agree with the full exit list on any board.
TEST(LevelGenerator, TeleportExitTestAgreesWithTheExitList) {
    // The densities reach from open boards to nearly full ones. At 0.95 about 1.5 of the 30 cells
    // stay empty on average, which gives boards where an empty cell has no exit at all.
    for (const float density : {0.2f, 0.5f, 0.8f, 0.95f}) {
        for (std::uint32_t seed = 0; seed < 40; ++seed) {
            // A generator of its own makes the fill repeatable for a density and seed, without
            // touching the shared random numbers.
            Loom::Random local(seed);
            BoardFixture board({5, 6});
            for (std::int32_t x = 0; x < 5; ++x)
                for (std::int32_t y = 0; y < 6; ++y)
                    if (local.NextFloat(0.0f, 1.0f) < density)
                        board.Plain({x, y});
            for (const Point2D q : board.generator.BuildLevelModel()->GetEmptyPositions())
                ASSERT_EQ(board.generator.HasTeleportExit(q), !board.generator.FindPossibleTeleportPositions(q).empty())
                    << "density " << density << ", seed " << seed << ", cell " << q.ToString();
        }
    }
}

TEST(LevelGenerator, WarpPartnersLieOnTheOppositeEdge) {
    BoardFixture board({5, 6});
    const auto partners = board.generator.FindPossibleWarpPositions({0, 0});
    // A corner lies on two edges and so has two partners: the far end of its row and the far end
    // of its column. The order of the list is checked too.
    ASSERT_EQ(partners, (std::vector<Point2D>{{4, 0}, {0, 5}}));
    // The direction points off the board at the first cell, away from the second: going from x = 0
    // to x = 4 means leaving to the west. In the same way (0, 5) leaves to the north, since y
    // grows northwards.
    EXPECT_EQ(LevelGenerator::FindWarpDirection({0, 0}, {4, 0}), Point2D::W);
    EXPECT_EQ(LevelGenerator::FindWarpDirection({4, 0}, {0, 0}), Point2D::E);
    EXPECT_EQ(LevelGenerator::FindWarpDirection({0, 0}, {0, 5}), Point2D::S);
    EXPECT_EQ(LevelGenerator::FindWarpDirection({0, 5}, {0, 0}), Point2D::N);

    // A cell inside the board has no opposite edge cell.
    EXPECT_TRUE(board.generator.FindPossibleWarpPositions({2, 3}).empty());
    board.Plain({4, 3});
    // The one partner of (0, 3) is (4, 3), which has just been taken.
    EXPECT_TRUE(board.generator.FindPossibleWarpPositions({0, 3}).empty());
    // (2, 5) lies on the north edge but on neither side edge, so it has a single partner.
    EXPECT_EQ(board.generator.FindPossibleWarpPositions({2, 5}), (std::vector<Point2D>{{2, 0}}));
}

TEST(LevelGenerator, StartCellsAvoidTheEdgeWhileAnIsolatedCellIsLeft) {
    // The limits 0 and 4 fit the 5 x 5 board used here and have to change with its size.
    auto onEdge = [](Point2D p) { return p.x == 0 || p.y == 0 || p.x == 4 || p.y == 4; };
    BoardFixture board({5, 5});
    // The positions are drawn from the shared random numbers. A fixed seed makes the draws, and so
    // the count of edge cells below, repeatable.
    Loom::Random::Seed(5);
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(onEdge(board.generator.FindIsolatedPosition()));
    // With the four inner corners taken only the centre keeps four empty neighbours.
    for (const Point2D p : {Point2D{1, 1}, Point2D{1, 3}, Point2D{3, 1}, Point2D{3, 3}})
        board.Plain(p);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(board.generator.FindIsolatedPosition(), (Point2D{2, 2}));
    // Now none of the four inner cells left, such as (1, 2), has four empty neighbours, so the
    // search falls back to any empty cell.
    board.Plain({2, 2});
    int edgeDraws = 0;
    for (int i = 0; i < 60; ++i)
        edgeDraws += onEdge(board.generator.FindIsolatedPosition());
    // Of the 20 empty cells 16 lie on the edge, so an even draw gives about 48 in 60. The bound of
    // 30 leaves room for chance.
    EXPECT_GT(edgeDraws, 30) << "edge cells are drawn once no isolated cell is left";

    BoardFixture full({2, 2});
    for (const Point2D p : {Point2D{0, 0}, Point2D{0, 1}, Point2D{1, 0}, Point2D{1, 1}})
        full.Plain(p);
    // A copy of the shared state. If the search drew a number, the next value of the shared state
    // would differ from the next value of this copy.
    const Loom::Random before = Loom::Random::Shared();
    // The answer when no empty cell exists, which callers must tell apart from a real position.
    EXPECT_EQ(full.generator.FindIsolatedPosition(), Point2D::minusOne);
    EXPECT_EQ(Loom::Random(before).Next(), Loom::Random::Shared().Next()) << "no draw on a full board";
}

TEST(LevelGenerator, FinishingOnASpecialCellRefusesTheRunAndLaysTheDestination) {
    BoardFixture board({3, 3});
    // A special cell with id 4 and value 2, laid by hand where the path is about to end.
    board.generator.board.Place({1, 1}, TileType::ForcedColor, 4, 2, 2);
    board.generator.FinishPath({1, 1});
    // The step does not stop the run itself. It clears this flag, which marks the run as refused,
    // and still completes the board.
    EXPECT_FALSE(board.generator.finalValidator);
    const auto level = board.generator.BuildLevelModel();
    const TileModel* destination = level->GetTile(Point2D{1, 1});
    ASSERT_NE(destination, nullptr);
    EXPECT_EQ(destination->tileType, TileType::Destination);
    // The destination takes over the id of the cell it replaces, so no new id is used up and the
    // colour value stays 2.
    EXPECT_EQ(destination->id, 4);
    EXPECT_EQ(destination->parameter1(), 2);
    EXPECT_EQ(level->destinationTiles.size(), 1u);
}

TEST(LevelGenerator, NoStarsDrawNothing) {
    BoardFixture board({3, 3});
    // A plain cell is on the board, so the missing draw is not due to an empty board.
    board.Plain({0, 0});
    const Loom::Random before = Loom::Random::Shared();
    board.generator.AddStars();
    // An unneeded draw would shift the random numbers that follow and so change the level a seed
    // gives.
    EXPECT_EQ(Loom::Random(before).Next(), Loom::Random::Shared().Next());
    EXPECT_TRUE(board.generator.BuildLevelModel()->starTiles.empty());
}

// The path length limit decides which kinds may be laid, whatever their priorities.
TEST(LevelGenerator, PathLengthLimitRestrictsTheKindsOfCells) {
    struct Case {
        std::int32_t maxPathLength;
        bool specialCellsAllowed;
        bool everyRunRefused;
    };
    // A limit of 1 gets each run refused, 2 gives levels without special cells, and 3 is the first
    // of the three that permits them.
    for (const Case c : {Case{1, false, true}, Case{2, false, false}, Case{3, true, false}}) {
        LevelGenerator generator;
        LevelGeneratorParameters p = EverySpecialCell();
        p.maxPathLength = c.maxPathLength;
        generator.Initialize(p);
        // Holds the messages logged during the runs, so that they can be kept out of the test's
        // output.
        Loom::Log::Capture quiet;
        bool sawSpecial = false, sawAccepted = false;
        for (std::int32_t seed = 0; seed < 150; ++seed) {
            const auto result = generator.Generate(seed);
            sawAccepted |= result != nullptr;
            const auto board = generator.BuildLevelModel();
            // After a refusal the board reached so far is examined instead, so a forbidden kind is
            // noticed even when the run gave no level.
            const LevelModel& level = result ? *result : *board;
            for (const auto& column : level.tiles)
                for (const auto& tile : column)
                    if (tile && tile->tileType != TileType::Standard && tile->tileType != TileType::Star &&
                        tile->tileType != TileType::Source && tile->tileType != TileType::Destination)
                        sawSpecial = true;
            if (c.maxPathLength <= 1) {
                // With a limit of 1 no move is recorded for any path.
                ASSERT_TRUE(level.hints.empty()) << "seed " << seed;
            }
            // One accepted level settles the question, so the search ends there. If none comes,
            // the 150 seeds are tried in full.
            if (sawAccepted)
                break;
        }
        SCOPED_TRACE("maxPathLength " + std::to_string(c.maxPathLength));
        // Special cells are tested where they are barred. Where they are permitted, their absence
        // is not counted as a failure.
        if (!c.specialCellsAllowed) {
            EXPECT_FALSE(sawSpecial);
        }
        EXPECT_EQ(sawAccepted, !c.everyRunRefused);
    }
}

// With finishProbability 1 every path ends on its first plain cell, right beside its source.
TEST(LevelGenerator, CertainFinishGivesOneStepPathsThatAreRefused) {
    LevelGeneratorParameters p = EverySpecialCell();
    // Special kinds are off, so that the first cell a path reaches is a plain one.
    p.forcedColorPriority = p.multilayerPriority = p.teleportPriority = p.warpPriority = 0.0f;
    p.finishProbability = 1.0f;
    // No board of these parameters has 100 cells, the largest having 42, so emptiness cannot be
    // the reason for a refusal. Asking for no stars likewise takes the star count out of play.
    p.maxEmptyTiles = 100;
    p.starCount = 0;
    LevelGenerator generator;
    generator.Initialize(p);
    for (std::int32_t seed = 0; seed < 30; ++seed) {
        EXPECT_EQ(generator.Generate(seed), nullptr);
        const auto level = generator.BuildLevelModel();
        for (const auto& [tipID, path] : level->hints)
            EXPECT_EQ(path.size(), 1u) << "seed " << seed;
        // Asks the check directly, to show that the source beside its destination is reason enough
        // for the refusal.
        EXPECT_FALSE(SourceNearDestinationValidator().Validate(*level, seed)) << "seed " << seed;
    }
}

TEST(LevelGenerator, SameSeedGivesTheSameLevelAndAccountsForEveryTileId) {
    LevelGenerator first, second;
    first.Initialize(EverySpecialCell());
    second.Initialize(EverySpecialCell());
    Loom::Log::Capture quiet;
    int accepted = 0;
    for (std::int32_t seed = 100; seed < 400; ++seed) {
        const auto a = first.Generate(seed);
        // The second generator runs after the first has used the shared random numbers, so a
        // result that depended on their state before the run would show as a difference.
        const auto b = second.Generate(seed);
        ASSERT_EQ(a != nullptr, b != nullptr) << "seed " << seed;
        const auto boardA = first.BuildLevelModel();
        const auto boardB = second.BuildLevelModel();
        const LevelModel& levelA = a ? *a : *boardA;
        const LevelModel& levelB = b ? *b : *boardB;
        // Comparing the serialized text covers the content of the level in one step, for refused
        // boards as well as accepted ones.
        ASSERT_EQ(LevelFactory::SerializeLevelModel(levelA), LevelFactory::SerializeLevelModel(levelB))
            << "seed " << seed;
        // Crossings and destinations reuse the id of the tile they replace: the ids handed out
        // are exactly the tiles on the board.
        std::set<std::int32_t> ids;
        for (const auto& column : levelA.tiles)
            for (const auto& tile : column)
                if (tile) {
                    // The insertion reports false for an id already present, so two tiles sharing
                    // an id fail here.
                    ASSERT_TRUE(ids.insert(tile->id).second) << "seed " << seed;
                }
        // tileID is the next id to hand out and equals the number handed out so far. If a step
        // took an id and its tile was lost or replaced under a new id, the set would be smaller
        // than the counter.
        ASSERT_EQ(static_cast<std::int32_t>(ids.size()), first.tileID) << "seed " << seed;
        accepted += a != nullptr;
    }
    // Without an accepted level the loop would have compared refused boards alone.
    EXPECT_GT(accepted, 0);
}

} // namespace

namespace {

// Teleport and warp steps record the moves the rules and the hint solver expect: a teleport
// passage is one move naming both ends, a warp is the step onto the entry and then the jump.
TEST(LevelGenerator, SpecialStepsRecordTheirHintsAsPlayed) {
    LevelGenerator generator;
    generator.Initialize(EverySpecialCell());
    Loom::Log::Capture quiet;
    int teleports = 0, warps = 0;
    for (std::int32_t seed = 0; seed < 300; ++seed) {
        const auto accepted = generator.Generate(seed);
        // A path that ended on a special cell turned it into its destination.
        if (!generator.finalValidator)
            continue;
        const auto board = generator.BuildLevelModel();
        const LevelModel& level = accepted ? *accepted : *board;
        for (const auto& [tipID, path] : level.hints) {
            for (std::size_t i = 0; i < path.size(); ++i) {
                const SerializedGameplayEventData& hint = path[i];
                const TileModel* destination = level.GetTile(hint.destinationID);
                ASSERT_NE(destination, nullptr);
                if (const auto* teleport = dynamic_cast<const TeleportTileModel*>(destination)) {
                    ++teleports;
                    // The passage is recorded as a single move: with an entry of id 7, the move
                    // names 7 as its destination and 8 as its second one.
                    EXPECT_EQ(hint.secondaryDestinationID, teleport->targetID);
                    EXPECT_EQ(teleport->targetID, teleport->id + 1);
                    const auto* exit = dynamic_cast<const TeleportTileModel*>(level.GetTile(teleport->targetID));
                    ASSERT_NE(exit, nullptr);
                    EXPECT_EQ(exit->targetID, teleport->id);
                    // The path goes on from the exit, not from the entry. A passage may also be
                    // the last move, and then there is nothing to compare.
                    if (i + 1 < path.size()) {
                        EXPECT_EQ(path[i + 1].sourceID, exit->id);
                    }
                } else if (const auto* warp = dynamic_cast<const WarpTileModel*>(destination);
                           warp && warp->targetID == warp->id + 1) {
                    // The condition selects a warp by its target having the next id, as 8 for 7,
                    // which marks it as the entry.
                    ++warps;
                    EXPECT_EQ(hint.secondaryDestinationID, -1);
                    // The jump must follow as a move of its own, and the next line reads it, so
                    // the test stops if it is missing.
                    ASSERT_LT(i + 1, path.size()) << "a path ends on a warp entry";
                    const SerializedGameplayEventData& jump = path[i + 1];
                    EXPECT_EQ(jump.sourceID, warp->id);
                    EXPECT_EQ(jump.destinationID, warp->targetID);
                    EXPECT_EQ(jump.direction, warp->warpDirection);
                    const auto* exit = dynamic_cast<const WarpTileModel*>(level.GetTile(warp->targetID));
                    ASSERT_NE(exit, nullptr);
                    EXPECT_EQ(exit->warpDirection, warp->warpDirection.Opposite());
                    // Each end points over its own edge. On a board 5 wide, an entry at (0, 0)
                    // with a partner at (4, 0) points west to (-1, 0), which is no position.
                    EXPECT_FALSE(level.ValidatePosition(warp->position + warp->warpDirection))
                        << "points off the board";
                    EXPECT_FALSE(level.ValidatePosition(exit->position + exit->warpDirection));
                    // The jump has been checked together with its entry, so the loop passes over
                    // it.
                    ++i;
                }
            }
        }
    }
    // The checks above run only where such cells turn up. These bounds make sure that they did.
    EXPECT_GT(teleports, 10);
    EXPECT_GT(warps, 10);
}

} // namespace

namespace {

// The cheap checks answer on the flat board during a run; over refused and accepted runs with
// every kind of cell their answers must be those of the same checks on the level model.
TEST(LevelGenerator, ChecksOnTheFlatBoardAgreeWithTheLevelModel) {
    // Fewer empty cells and more stars make these two checks refuse more often, so that both of
    // their answers turn up.
    LevelGeneratorParameters tight = EverySpecialCell();
    tight.maxEmptyTiles = 4;
    tight.starCount = 3;
    // Pairs of a check's index and an answer it gave. A check that has said both yes and no has
    // two entries, which the closing loop counts.
    std::set<std::pair<std::size_t, bool>> answers;
    // Kept outside the loop because the generators are gone when the closing loop needs the count.
    // That loop leaves out the first and the last index.
    std::size_t validators = 0;
    for (const LevelGeneratorParameters& p : {EverySpecialCell(), tight}) {
        LevelGenerator generator;
        generator.Initialize(p);
        validators = generator.levelValidators.size();
        Loom::Log::Capture quiet;
        for (std::int32_t seed = 0; seed < 400; ++seed) {
            const auto accepted = generator.Generate(seed);
            const auto level = generator.BuildLevelModel();
            if (accepted) {
                // The generator's board must still describe the accepted level after the run,
                // since the checks below are asked about it.
                ASSERT_EQ(LevelFactory::SerializeLevelModel(*accepted), LevelFactory::SerializeLevelModel(*level));
                ASSERT_EQ(accepted->starTiles.size(), level->starTiles.size());
            }
            for (std::size_t i = 0; i < generator.levelValidators.size(); ++i) {
                LevelValidator& validator = *generator.levelValidators[i];
                const std::optional<bool> onBoard = validator.ValidateBoard(generator.board, seed);
                // No value means the check cannot be answered on the flat board, so there is
                // nothing to compare.
                if (!onBoard)
                    continue;
                ASSERT_EQ(*onBoard, validator.Validate(*level, seed)) << validator.Name() << ", seed " << seed;
                answers.insert({i, *onBoard});
            }
        }
    }
    // Each cheap check said yes and no at least once, except the ban list, which bans nothing.
    for (std::size_t i = 1; i + 1 < validators; ++i)
        EXPECT_EQ(answers.count({i, false}) + answers.count({i, true}), 2u) << "check " << i;
}

// Once its buffers have grown, a run that is refused allocates nothing: only an accepted level
// builds a level model.
TEST(LevelGenerator, RefusedRunsAllocateNothingAfterWarmUp) {
    LevelGenerator generator;
    generator.Initialize(EverySpecialCell());
    Loom::Log::Capture quiet;
    // The same generator is used for the warm-up and for the measured runs, because the grown
    // buffers belong to it.
    for (std::int32_t seed = 0; seed < 500; ++seed)
        generator.Generate(seed);
    int refused = 0;
    for (std::int32_t seed = 500; seed < 1500; ++seed) {
        const long long before = LoomTest::HeapAllocations();
        const auto level = generator.Generate(seed);
        // The span covers Generate alone, so allocations made by the test's own checks are not
        // counted.
        const long long made = LoomTest::HeapAllocations() - before;
        if (!level) {
            ++refused;
            ASSERT_EQ(made, 0) << "seed " << seed << " refused by " << generator.refusedBy;
        } else {
            EXPECT_GT(made, 0);
        }
        // Done outside the measured span, so that held messages do not pile up over the thousand
        // runs.
        quiet.Clear();
    }
    // Makes sure that more than half of the measured runs took the refused path, which is the one
    // under test.
    EXPECT_GT(refused, 500);
}

} // namespace
