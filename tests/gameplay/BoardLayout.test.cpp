#include "gameplay/BoardLayout.h"

#include "core/LevelModel.h"
#include "core/TileFactory.h"
#include "gameplay/input/DragThreshold.h"

#include <gtest/gtest.h>

using Loomkit::Utils::Math::Point2D;

namespace {

TEST(BoardLayout, CellsOfAnOffsetBoardAreCentredOnTheViewOrigin) {
    // Tiles in columns 2 to 6 and rows 1 to 3 of a larger grid.
    LevelModel level(Point2D{9, 6});
    level.Initialize();
    std::int32_t id = 0;
    for (Point2D cell : {Point2D{2, 1}, Point2D{6, 3}, Point2D{4, 2}})
        level.AddTile(std::make_unique<TileModel>(id++, cell, TileType::Standard));
    const auto [size, shift] = level.FindRealContentSizeAndShift();
    ASSERT_EQ(size, (Point2D{5, 3}));
    ASSERT_EQ(shift, (Point2D{2, 1}));
    EXPECT_EQ(BoardLayout::CellCorner({2, 1}, size, shift), Loom::Vector3(-2.5f, -1.5f, 0.0f));
    EXPECT_EQ(BoardLayout::CellCorner({6, 3}, size, shift), Loom::Vector3(1.5f, 0.5f, 0.0f));
    EXPECT_EQ(BoardLayout::CellCentre({6, 3}, size, shift), Loom::Vector3(2.0f, 1.0f, 0.0f));
}

TEST(BoardLayout, ScaleFillsTheSafeAreaUpToTheCap) {
    // A 540 x 960 view of half-height 8 world units (16 x 9 world units).
    const Loom::Vector2 view{540.0f, 960.0f};
    const float aspect = 540.0f / 960.0f;
    const Loom::Rect whole{0, 0, 540, 960};
    struct Case {
        Loom::Rect safe;
        Point2D size;
        float cap;
        float expected;
    };
    const Case cases[] = {
        {whole, {5, 5}, 1.2f, 1.2f},                     // fits at scale 1: the cap, even above 1
        {whole, {5, 5}, 0.7f, 0.7f},                     // fits: the cap, even below 1
        {whole, {12, 15}, 5.0f, 9.0f / 12.0f},           // too wide: width decides
        {{0, 0, 540, 480}, {5, 12}, 5.0f, 8.0f / 12.0f}, // too tall for half the screen
        {{0, 0, 540, 480}, {5, 12}, 0.5f, 0.5f},         // the cap still limits a board that does not fit
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(BoardLayout::BoardScale(c.safe, view, c.size, 8.0f, aspect, c.cap), c.expected)
            << c.size.ToString() << " cap " << c.cap;
}

TEST(BoardLayout, ReferenceDistanceIsTheGridPitchOrOne) {
    EXPECT_FLOAT_EQ(BoardLayout::ReferenceDistance(Loom::Vector2{1.0f, 2.0f}, Loom::Vector2{1.0f, 2.75f}), 0.75f);
    EXPECT_FLOAT_EQ(BoardLayout::ReferenceDistance(Loom::Vector2{-1.5f, 0.0f}, Loom::Vector2{-0.25f, 0.0f}), 1.25f);
    EXPECT_FLOAT_EQ(BoardLayout::ReferenceDistance(std::nullopt, std::nullopt), 1.0f);
}

TEST(DragThreshold, CentimetresBecomeWholePixels) {
    using Loomkit::Utils::UI::DragThresholdPixels;
    EXPECT_EQ(DragThresholdPixels(0.5f, 326.0f), 64); // 64.17 truncated
    EXPECT_EQ(DragThresholdPixels(0.25f, 160.0f), 15);
    EXPECT_EQ(DragThresholdPixels(0.5f, 0.0f), 0); // no density reported
}

} // namespace
