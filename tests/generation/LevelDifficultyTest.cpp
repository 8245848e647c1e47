#include "generation/LevelDifficulty.h"

#include "core/TileFactory.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using Loomkit::Utils::Math::Point2D;

void Add(LevelModel& level, TileType type, std::int32_t x, std::int32_t y, std::int32_t parameter1 = 0,
         std::int32_t parameter2 = 0) {
    const auto id = static_cast<std::int32_t>(x * level.size.y + y);
    level.AddTile(TileFactory::CreateTileModel(type, id, Point2D{x, y}, parameter1, parameter2));
}

void Path(LevelModel& level, std::int32_t tipID, std::initializer_list<Point2D> directions) {
    for (const Point2D direction : directions) {
        SerializedGameplayEventData move;
        move.tipID = tipID;
        move.direction = direction;
        level.AddHint(move);
    }
}

// A 4 x 3 board with one hole (#) and a cell of every kind; the measure reads the board and the
// stored paths as they are and replays nothing, so the paths need not fit the board:
//  y=2 | S   .   *   W
//  y=1 | F   X   Ta  #
//  y=0 | S   D   Ta  W
TEST(LevelDifficulty, CountsCellsColoursBendsSpecialCellsAndStars) {
    LevelModel level(Point2D{4, 3});
    level.Initialize();
    Add(level, TileType::Source, 0, 0, 1);
    Add(level, TileType::Destination, 1, 0, 1);
    Add(level, TileType::Teleport, 2, 0, 7);
    Add(level, TileType::Warp, 3, 0, 11, 0);
    Add(level, TileType::ForcedColor, 0, 1, 2);
    Add(level, TileType::Multilayer, 1, 1);
    Add(level, TileType::Teleport, 2, 1, 6);
    Add(level, TileType::Source, 0, 2, 2);
    Add(level, TileType::Standard, 1, 2);
    Add(level, TileType::Star, 2, 2);
    Add(level, TileType::Warp, 3, 2, 9, 2);
    level.AddTip(std::make_unique<TipModel>(0, 1, Point2D{0, 0}));
    level.AddTip(std::make_unique<TipModel>(1, 2, Point2D{0, 2}));
    level.AddTip(std::make_unique<TipModel>(2, 3, Point2D{1, 2}));
    // E E N N: one bend. S E N E: three. A path of one move has none, a tip without a path too.
    Path(level, 0, {{1, 0}, {1, 0}, {0, 1}, {0, 1}});
    Path(level, 1, {{0, -1}, {1, 0}, {0, 1}, {1, 0}});
    Path(level, 2, {{1, 0}});

    const LevelDifficulty difficulty = LevelDifficulty::Of(level);
    EXPECT_EQ(difficulty.cells, 11);
    EXPECT_EQ(difficulty.colours, 3);
    EXPECT_EQ(difficulty.bends, 4);
    EXPECT_EQ(difficulty.specials, 4) << "forced, crossing, one teleport pair, one warp pair";
    EXPECT_EQ(difficulty.stars, 1);
    EXPECT_EQ(difficulty.Score(), 11 + 2 * 3 + 4 + 4 * 4 + 2 * 1);
}

LevelDifficulty WithScore(std::int32_t score, std::int32_t stars) {
    LevelDifficulty difficulty;
    difficulty.stars = stars;
    difficulty.cells = score - 2 * stars;
    return difficulty;
}

TEST(LevelDifficulty, RisingOrderSortsByStarsThenScoreAndKeepsTiesInTheirOrder) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::int32_t, std::int32_t>> levels; // score, stars
        std::vector<std::size_t> order;
    };
    const std::vector<Case> cases = {
        {"empty", {}, {}},
        {"one level", {{30, 1}}, {0}},
        {"already rising", {{20, 1}, {21, 1}, {40, 1}}, {0, 1, 2}},
        {"falling", {{40, 1}, {30, 1}, {20, 1}}, {2, 1, 0}},
        {"ties keep their order", {{40, 1}, {30, 1}, {30, 1}, {20, 1}, {30, 1}}, {3, 1, 2, 4, 0}},
        {"more stars come later even when easier", {{60, 1}, {20, 2}, {50, 1}, {70, 3}, {25, 2}},
         {2, 0, 1, 4, 3}},
    };
    for (const Case& c : cases) {
        std::vector<LevelDifficulty> levels;
        for (const auto& [score, stars] : c.levels)
            levels.push_back(WithScore(score, stars));
        EXPECT_EQ(RisingOrder(levels), c.order) << c.name;
    }
}

TEST(LevelDifficulty, CountDropsCountsOnlyDropsBeyondTheTolerance) {
    struct Case {
        std::vector<std::int32_t> scores;
        std::int32_t tolerancePercent;
        std::int32_t drops;
    };
    const std::vector<Case> cases = {
        {{}, 10, 0},
        {{50}, 10, 0},
        {{100, 90}, 10, 0},  // exactly the tolerance
        {{100, 89}, 10, 1},  // just beyond it
        {{100, 100}, 0, 0},  // no tolerance: equal is no drop
        {{100, 99}, 0, 1},   // any drop counts
        {{10, 20, 30}, 10, 0},
        {{50, 40, 60, 30, 29}, 10, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountDrops(c.scores, c.tolerancePercent), c.drops)
            << ::testing::PrintToString(c.scores) << " tolerance " << c.tolerancePercent;
    EXPECT_THROW(CountDrops({1, 2}, -1), std::invalid_argument);
}

} // namespace
