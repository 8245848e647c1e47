/*
 * Checks the generator's board: which placements it takes, the cell sets and counts it updates
 * with each tile, and the level model it turns into. The central test fills boards of several
 * shapes one tile at a time and recounts everything from the cells after each step, so an error in
 * the running updates shows at the placement that caused it. The rest covers size limits, the
 * ordered cell set on its own, and the order of tiles in the finished level. Reset gives a board
 * its size and comes before any placement.
 */
#include "generation/GeneratorBoard.h"

#include "engine/base/Random.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using Loomkit::Utils::Math::Point2D;

namespace {

constexpr Point2D kSteps[] = {Point2D::N, Point2D::E, Point2D::S, Point2D::W};

TEST(GeneratorBoard, PlaceTakesEveryCellInsideAndRefusesEachSideOutsideAndOccupiedCells) {
    GeneratorBoard board;
    board.Reset({4, 3});
    // On a 4 by 3 board x runs from 0 to 3 and y from 0 to 2, so each of these lies one step
    // beyond a different side.
    for (const Point2D outside : {Point2D{-1, 0}, Point2D{4, 0}, Point2D{0, -1}, Point2D{0, 3}})
        EXPECT_THROW(board.Place(outside, TileType::Standard, 0, 0, 1), std::out_of_range) << outside.ToString();
    for (const Point2D corner : {Point2D{0, 0}, Point2D{3, 0}, Point2D{0, 2}, Point2D{3, 2}})
        EXPECT_NO_THROW(board.Place(corner, TileType::Standard, 0, 0, 1)) << corner.ToString();
    try {
        // The last corner placed above already fills this cell. The exception is caught by hand so
        // that its text can be compared too.
        board.Place({3, 2}, TileType::Source, 9, 0, 1);
        FAIL() << "an occupied cell was taken";
    } catch (const std::logic_error& error) {
        EXPECT_EQ(std::string(error.what()), "Already occupied!");
    }
    // 12 cells less the 4 corners: none of the five refused placements may have changed the set.
    EXPECT_EQ(board.emptyCells.size(), 8);
    EXPECT_TRUE(board.sourceCells.empty()) << "a refused tile is not listed";
}

// The running counts must equal a recount from the cells after any sequence of placements, on
// boards of one cell, one column, one row, and across a 64-cell word of the masks.
TEST(GeneratorBoard, RunningCountsMatchARecountOnAnyBoard) {
    for (const Point2D size : {Point2D{1, 1}, Point2D{1, 5}, Point2D{6, 1}, Point2D{2, 2}, Point2D{5, 7}, Point2D{8, 8},
                               Point2D{9, 9}, Point2D{13, 15}}) {
        // Seeded from the size, so each board gets the same order of placements on every run; 5 by
        // 7 gives 507.
        Loom::Random local(static_cast<std::uint32_t>(size.x * 100 + size.y));
        GeneratorBoard board;
        board.Reset(size);
        const std::int32_t cells = size.x * size.y;
        // Runs once more than there are cells, so both the empty and the full board are checked;
        // the last round places nothing.
        for (std::int32_t placed = 0; placed <= cells; ++placed) {
            std::int32_t empty = 0, isolated = 0, exits = 0, adjacencies = 0;
            // The bounds start inside out, so the first filled cell sets all four. With no tile
            // they stay that way, which is why they are compared only once something is placed.
            std::int32_t minX = size.x, minY = size.y, maxX = -1, maxY = -1;
            for (std::int32_t x = 0; x < size.x; ++x) {
                for (std::int32_t y = 0; y < size.y; ++y) {
                    const Point2D c{x, y};
                    if (!board.IsEmpty(c)) {
                        minX = std::min(minX, x), maxX = std::max(maxX, x);
                        minY = std::min(minY, y), maxY = std::max(maxY, y);
                        continue;
                    }
                    std::int32_t emptyNeighbours = 0, neighbours = 0;
                    for (const Point2D step : kSteps) {
                        const Point2D q = c + step;
                        if (!board.Contains(q))
                            continue;
                        ++neighbours;
                        emptyNeighbours += board.IsEmpty(q);
                    }
                    ASSERT_EQ(board.EmptyNeighbours(c), emptyNeighbours) << size.ToString() << c.ToString();
                    ASSERT_EQ(board.exitCells.Contains(board.CellIndex(c)), emptyNeighbours > 0);
                    // Isolated means that all four neighbours exist and are empty. A cell on the
                    // edge has fewer than four, so it is never isolated, even on an empty board.
                    ASSERT_EQ(board.isolatedCells.Contains(board.CellIndex(c)),
                              neighbours == 4 && emptyNeighbours == 4);
                    ++empty;
                    exits += emptyNeighbours > 0;
                    isolated += neighbours == 4 && emptyNeighbours == 4;
                    adjacencies += emptyNeighbours;
                }
            }
            const std::string where = size.ToString() + " after " + std::to_string(placed) + " tiles";
            ASSERT_EQ(board.emptyCells.size(), empty) << where;
            ASSERT_EQ(board.isolatedCells.size(), isolated) << where;
            ASSERT_EQ(board.exitCells.size(), exits) << where;
            // Each pair of empty neighbours was counted from both its cells. On an empty 2 by 2
            // board the four cells have 2 each, and 8 / 2 gives 4 pairs.
            ASSERT_EQ(board.emptyAdjacencies, adjacencies / 2) << where;
            if (placed > 0) {
                ASSERT_EQ((Point2D{board.minX, board.minY}), (Point2D{minX, minY})) << where;
                ASSERT_EQ((Point2D{board.maxX, board.maxY}), (Point2D{maxX, maxY})) << where;
            }
            if (placed < cells) {
                // Nth takes 0 to empty - 1 and throws beyond that, so the draw has to stay below
                // the recounted number of empty cells.
                const Point2D next = board.PositionOf(board.emptyCells.Nth(local.NextInt(0, empty)));
                board.Place(next, TileType::Standard, placed, 0, 1);
            }
        }
        EXPECT_EQ(board.plainCells.size(), cells);
    }
}

TEST(GeneratorBoard, SizesBeyondTheIndexRangeOrNegativeAreRefused) {
    GeneratorBoard board;
    // 65536 * 32768 is 2147483648, one more than a signed 32-bit index can hold.
    for (const Point2D size : {Point2D{-1, 3}, Point2D{3, -1}, Point2D{65536, 32768}})
        EXPECT_THROW(board.Reset(size), std::invalid_argument) << size.ToString();
    EXPECT_NO_THROW(board.Reset({0, 0}));
    EXPECT_EQ(board.emptyCells.size(), 0);
    EXPECT_EQ(board.emptyAdjacencies, 0);
}

TEST(GeneratorBoard, NthMemberInScanOrderUpToTheLast) {
    GeneratorBoard::CellSet set;
    // 130 cells need three 64-bit words; the members below sit on both sides of the first word
    // boundary and in the last cell.
    set.Reset(130);
    for (const std::int32_t index : {0, 63, 64, 65, 129})
        set.Insert(index);
    set.Insert(64); // again: no change
    ASSERT_EQ(set.size(), 5);
    const std::int32_t expected[] = {0, 63, 64, 65, 129};
    for (std::int32_t k = 0; k < 5; ++k)
        EXPECT_EQ(set.Nth(k), expected[k]) << "k " << k;
    EXPECT_THROW(set.Nth(5), std::out_of_range);
    EXPECT_THROW(set.Nth(-1), std::out_of_range);
    set.Erase(63);
    // Erasing a missing member must leave the size alone: it goes from 5 to 4 once.
    set.Erase(63);
    EXPECT_EQ(set.size(), 4);
    EXPECT_EQ(set.Nth(1), 64);

    GeneratorBoard::CellSet full;
    // Starts with every cell as a member. 65 cells use one bit of the second word, and the unused
    // bits after it must not count as members.
    full.Reset(65, true);
    EXPECT_EQ(full.size(), 65);
    EXPECT_EQ(full.Nth(64), 64);
    EXPECT_THROW(full.Nth(65), std::out_of_range) << "no member beyond the board";
}

TEST(GeneratorBoard, LevelModelKeepsKindsIdsTipsAndTheOrderOfTheKindLists) {
    GeneratorBoard board;
    board.Reset({3, 2});
    board.Place({2, 1}, TileType::Source, 0, 0, 1);
    board.Place({0, 0}, TileType::Source, 1, 0, 2);
    board.Place({1, 1}, TileType::Standard, 2, 0, 1);
    board.Place({1, 0}, TileType::Teleport, 3, 4, 2);
    board.Place({0, 1}, TileType::Warp, 4, 3, 2).parameter2 = 3;
    // (1, 1) changes kind before (0, 0) although it was placed later, so the destination list
    // shows whether it follows the changes or the placements.
    board.ChangeKind({1, 1}, TileType::Destination).parameter1 = 1;
    board.ChangeKind({0, 0}, TileType::Destination).parameter1 = 2;
    board.tips.push_back({0, 1, {2, 1}, {2, 1}, 0, 1});
    SerializedGameplayEventData hint;
    hint.tipID = 0;
    hint.sourceID = 0;
    hint.direction = Point2D::W;
    hint.destinationID = 2;
    board.hints.push_back(hint);

    const auto level = board.ToLevelModel();
    // Two sources were placed, but (0, 0) has become a destination and must have left this list.
    ASSERT_EQ(level->sourceTiles.size(), 1u);
    EXPECT_EQ(level->sourceTiles[0]->position, (Point2D{2, 1}));
    ASSERT_EQ(level->destinationTiles.size(), 2u);
    EXPECT_EQ(level->destinationTiles[0]->position, (Point2D{1, 1})) << "in the order the paths ended";
    EXPECT_EQ(level->destinationTiles[1]->position, (Point2D{0, 0}));
    EXPECT_EQ(level->destinationTiles[1]->parameter1(), 2);
    EXPECT_EQ(level->GetTile(Point2D{1, 0})->parameter1(), 4);
    EXPECT_EQ(level->GetTile(Point2D{0, 1})->parameter2(), 3);
    // The one cell of the six that never got a tile.
    EXPECT_EQ(level->GetTile(Point2D{2, 0}), nullptr);
    ASSERT_EQ(level->tips.size(), 1u);
    EXPECT_EQ(level->tips.At(0)->position, (Point2D{2, 1}));
    ASSERT_EQ(level->hints.size(), 1u);
    // Hints are looked up by tip ID, so the single hint comes back as a list of one under 0.
    EXPECT_EQ(level->hints.At(0), std::vector<SerializedGameplayEventData>{hint});
}

} // namespace
