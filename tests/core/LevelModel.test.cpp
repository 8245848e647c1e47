/*
 * Pins down how LevelModel behaves as a board: tiles go in by cell, are mirrored in lists per
 * kind, and come out again with ownership. Tips are keyed by id and hints by the tip they belong
 * to. Cells are (x, y) with north as y + 1, and the scans checked here walk column by column,
 * bottom up. The tests add tiles first and then compare queries, lists and exceptions, so a change
 * in scan order or exception type shows up here.
 */
#include "TestBoards.h"

#include <gtest/gtest.h>

using Loomkit::Utils::Math::Point2D;
using TestBoards::Build;

namespace {

// The trailing 1 and 0 are fixed because these tests tell tiles apart by id, cell and kind alone.
std::unique_ptr<TileModel> Plain(int id, Point2D at, TileType type = TileType::Standard) {
    return TileFactory::CreateTileModel(type, id, at, 1, 0);
}

} // namespace

TEST(LevelModel, AddingKeepsKindListsAndRefusesClashes) {
    LevelModel level({3, 2});
    level.AddTile(Plain(1, {0, 0}, TileType::Star));
    level.AddTile(Plain(2, {1, 0}, TileType::Source));
    level.AddTile(Plain(3, {2, 1}, TileType::Destination));
    level.AddTile(Plain(4, {2, 0}, TileType::Star));
    // The lists point at the same objects the board returns, in the order of adding: id 1, then id
    // 4.
    EXPECT_EQ(level.starTiles, (std::vector<TileModel*>{level.GetTile(1), level.GetTile(4)}));
    EXPECT_EQ(level.sourceTiles, (std::vector<TileModel*>{level.GetTile(2)}));
    EXPECT_EQ(level.destinationTiles, (std::vector<TileModel*>{level.GetTile(3)}));

    try {
        level.AddTile(Plain(9, {0, 0}, TileType::Star));
        FAIL();
    } catch (const std::logic_error& error) {
        // std::out_of_range and std::invalid_argument also derive from std::logic_error, so the
        // text is what proves that the clash was the cause.
        EXPECT_STREQ(error.what(), "Already occupied!");
    }
    // A refused tile must leave no trace: the cell keeps its first tile and the star list does not
    // grow to 3.
    EXPECT_EQ(level.GetTile(0, 0)->id, 1);
    EXPECT_EQ(level.starTiles.size(), 2u);
    EXPECT_THROW(level.AddTile(Plain(9, {3, 0})), std::out_of_range);
    EXPECT_THROW(level.AddTile(nullptr), std::invalid_argument);

    level.AddTip(TipFactory::CreateTipModel(0, 1, {1, 0}));
    try {
        // The cell differs from the first tip's, so the clash comes from the id 0 alone.
        level.AddTip(TipFactory::CreateTipModel(0, 2, {0, 0}));
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Already existent!");
    }
    EXPECT_EQ(level.tips.size(), 1u);
    EXPECT_EQ(level.tips.At(0)->value, 1);
}

TEST(LevelModel, CallerErrorsThrowInsteadOfReadingOutOfBounds) {
    LevelModel level({2, 2});
    level.AddTile(Plain(7, {1, 1}));
    for (Point2D outside : {Point2D{-1, 0}, Point2D{2, 0}, Point2D{0, 2}, Point2D{0, -1}})
        EXPECT_THROW((void)level.GetTile(outside), std::out_of_range) << outside.ToString();
    EXPECT_THROW(level.PopTile(5, 5), std::out_of_range);
    // Cell (0, 0) is on the board but empty, hence a different exception from the cell (5, 5)
    // outside it.
    EXPECT_THROW(level.PopTile(0, 0), std::invalid_argument);
    EXPECT_THROW(level.PopTile(8), std::invalid_argument);
    // Looking up an unknown id gives null, while popping the same id throws.
    EXPECT_EQ(level.GetTile(8), nullptr);
    // Row 1 is the top of a 2 x 2 board, so north leads to y = 2; this query answers null instead
    // of throwing.
    EXPECT_EQ(level.GetTileByPositionAndConnection({1, 1}, Point2D::N), nullptr);
}

TEST(LevelModel, PopTileHandsTheTileBackAndUnlistsIt) {
    LevelModel level({3, 1});
    level.AddTile(Plain(1, {0, 0}, TileType::Star));
    level.AddTile(Plain(2, {1, 0}, TileType::Star));
    // One int selects by id, while two ints or a Point2D select by cell.
    auto popped = level.PopTile(1);
    ASSERT_NE(popped, nullptr);
    EXPECT_EQ(popped->id, 1);
    EXPECT_EQ(level.GetTile(0, 0), nullptr);
    EXPECT_EQ(level.starTiles, (std::vector<TileModel*>{level.GetTile(2)}));
    TileModel* again = level.AddTile(std::move(popped));
    // A tile added again goes to the end of its list, so the order follows adding and not ids.
    EXPECT_EQ(level.starTiles, (std::vector<TileModel*>{level.GetTile(2), again}));
    EXPECT_EQ(level.PopTile(Point2D{1, 0})->id, 2);
    EXPECT_EQ(level.starTiles, (std::vector<TileModel*>{again}));
}

TEST(LevelModel, GeometryQueries) {
    LevelModel level({3, 3});
    using P = Point2D;
    EXPECT_EQ(level.GetAdjacentPositions({0, 0}), (std::vector<P>{{0, 1}, {1, 0}}));
    // Neighbours come in the order north, east, south, west; those off the board are left out, as
    // for the corner above.
    EXPECT_EQ(level.GetAdjacentPositions({1, 1}), (std::vector<P>{{1, 2}, {2, 1}, {1, 0}, {0, 1}}));
    // East of (2, 2) is x = 3 on a board 3 wide, so the sentinel minusOne comes back.
    EXPECT_EQ(level.GetPositionByPositionAndConnection({2, 2}, P::E), P::minusOne);
    EXPECT_EQ(level.GetPositionByPositionAndConnection({1, 2}, P::E), (P{2, 2}));
    EXPECT_EQ(LevelModel::GetConnectionBySourceAndDestination({1, 1}, {1, 2}), P::N);
    for (P direction : {P::N, P::E, P::S, P::W})
        EXPECT_TRUE(LevelModel::ValidateDirection(direction));
    // A direction is valid when it is one step along one axis; zero, diagonal and two-cell steps
    // fail.
    for (P direction : {P::zero, P::NE, P{2, 0}, P{0, -2}})
        EXPECT_FALSE(LevelModel::ValidateDirection(direction));

    // Empty board: every cell empty, no neighbours, the bounding box of nothing.
    EXPECT_EQ(level.GetEmptyPositions().size(), 9u);
    EXPECT_EQ(level.FindTwoNearbyTilesID(), std::nullopt);
    EXPECT_EQ(level.FindHighestTileID(), -1);
    const auto empty = level.FindRealContentSizeAndShift();
    // The size is max - min + 1 and the shift is min. These values match a minimum left at
    // 2147483647 and a maximum at 0: 0 - 2147483647 + 1 = -2147483646. Callers must handle a board
    // without tiles themselves.
    EXPECT_EQ(empty.first, (P{-2147483646, -2147483646}));
    EXPECT_EQ(empty.second, (P{2147483647, 2147483647}));

    level.AddTile(Plain(30, {2, 1}));
    level.AddTile(Plain(10, {1, 0}));
    level.AddTile(Plain(20, {0, 2}));
    EXPECT_EQ(level.FindTwoNearbyTilesID(), std::nullopt); // only diagonal contacts
    level.AddTile(Plain(40, {1, 2}));
    // (0, 2) touches (1, 2) to the east: tried before any later cell.
    EXPECT_EQ(level.FindTwoNearbyTilesID(), (Loomkit::Utils::Structures::Tuple<int, int>{20, 40}));
    EXPECT_EQ(level.FindHighestTileID(), 40);
    EXPECT_EQ(level.GetEmptyPositions(), (std::vector<P>{{0, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 2}}));
    const auto box = level.FindRealContentSizeAndShift();
    EXPECT_EQ(box.first, (P{3, 3}));
    EXPECT_EQ(box.second, (P{0, 0}));
    LevelModel corner({5, 5});
    corner.AddTile(Plain(1, {3, 2}));
    corner.AddTile(Plain(2, {4, 4}));
    // Width is 4 - 3 + 1 = 2 and height 4 - 2 + 1 = 3; the shift is the lowest x and lowest y, (3,
    // 2).
    EXPECT_EQ(corner.FindRealContentSizeAndShift().first, (P{2, 3}));
    EXPECT_EQ(corner.FindRealContentSizeAndShift().second, (P{3, 2}));
}

TEST(LevelModel, GetTileByIdScansColumnsBottomUp) {
    LevelModel level({2, 2});
    level.AddTile(Plain(5, {1, 0}));
    level.AddTile(Plain(5, {0, 1}));
    // AddTile accepts a repeated id. Column 0 is scanned first, so the tile at (0, 1) wins
    // although it was added second.
    EXPECT_EQ(level.GetTile(5)->position, (Point2D{0, 1}));
}

TEST(LevelModel, DeepCloneIsIndependentUnfilledAndKeepsTipPositions) {
    // The last string is row 0, so the star is at (1, 0) and tip 0 starts at (0, 1).
    auto level = Build({
        "S1 . D1",
        "S2 * D2",
    });
    level->AddHint({0, 0, Point2D::E, 2, -1, 1.0f});
    level->AddHint({1, 1, Point2D::E, 3, -1, 2.5f});
    // A filled star and a moved tip put the level in mid-play: the clone must drop the fill but
    // keep the tip's place.
    level->GetTile(1, 0)->Fill(2, 1);
    level->tips.At(1)->position = {1, 0};

    auto copy = level->DeepClone();
    EXPECT_EQ(copy->size, level->size);
    EXPECT_FALSE(copy->GetTile(1, 0)->IsFilled());
    EXPECT_EQ(copy->tips.At(1)->position, (Point2D{1, 0}));
    EXPECT_EQ(copy->tips.Keys(), level->tips.Keys());
    EXPECT_EQ(copy->hints, level->hints);
    EXPECT_EQ(copy->starTiles.size(), 1u);
    // The clone's lists must point at its own tiles, or they would dangle once the source level is
    // destroyed.
    EXPECT_EQ(copy->starTiles[0], copy->GetTile(1, 0));
    EXPECT_EQ(copy->sourceTiles.size(), 2u);

    // Nothing is shared.
    EXPECT_NE(copy->GetTile(0, 0), level->GetTile(0, 0));
    EXPECT_NE(copy->tips.At(0).get(), level->tips.At(0).get());
    copy->tips.At(0)->position = {2, 2};
    copy->hints.At(0)[0].hintSize = 9.0f;
    copy->PopTile(2, 0);
    EXPECT_EQ(level->tips.At(0)->position, (Point2D{0, 1}));
    EXPECT_EQ(level->hints.At(0)[0].hintSize, 1.0f);
    EXPECT_NE(level->GetTile(2, 0), nullptr);
}
