// A few hundred levels of every parameter set of the game, checked through the public interface
// for what makes a level acceptable: it replays to a win from its stored hints, and its board
// keeps the rules the validators and the generator promise.
#include "core/GameplayModel.h"
#include "core/LevelFactory.h"
#include "core/LevelRecordJson.h"
#include "engine/base/Log.h"
#include "generation/GeneratedLevelJson.h"
#include "generation/LevelGenerationDriver.h"
#include "generation/LevelGeneratorParametersJson.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <set>

using Loomkit::Utils::Math::Point2D;

namespace {

constexpr std::int32_t kLevelsPerSet = 300;

// The big-board sets exist to give levels with many colours: the generator skips a colour that
// finds no room left, so a drawn colour count alone promises nothing about the board.
constexpr std::array<int, 2> kManyColoursSetIDs = {6, 7};
constexpr std::size_t kManyColours = 8;

bool ReplaysToAWin(const LevelModel& level) {
    auto copy = level.DeepClone();
    GameplayModel rules(*copy);
    rules.Initialize();
    for (const auto& [tipID, path] : copy->hints)
        for (const SerializedGameplayEventData& hint : path) {
            if (!rules.CanPlayerMove(hint.tipID, hint.direction))
                return false;
            rules.HandlePlayerMove(hint.tipID, hint.direction);
        }
    return rules.CheckVictoryConditions() && rules.gameplayWon;
}

void CheckLevel(const LevelModel& level, const LevelGeneratorParameters& set) {
    const Point2D size = level.size;
    ASSERT_GE(size.y, size.x);
    ASSERT_TRUE(set.minXSize <= size.x && size.x <= set.maxXSize && size.y <= set.maxYSize);
    const Point2D content = level.FindRealContentSizeAndShift().first;
    EXPECT_GE(content.y, content.x) << "content box";

    std::map<TileType, int> kinds;
    std::set<std::int32_t> ids;
    int empty = 0;
    for (std::int32_t x = 0; x < size.x; ++x) {
        for (std::int32_t y = 0; y < size.y; ++y) {
            const TileModel* tile = level.GetTile(x, y);
            if (!tile) {
                ++empty;
                continue;
            }
            ++kinds[tile->tileType];
            EXPECT_TRUE(ids.insert(tile->id).second) << "tile id " << tile->id << " twice";
            EXPECT_FALSE(tile->IsFilled()) << "the board is handed out empty";
            if (tile->tileType == TileType::Multilayer)
                for (const Point2D step : {Point2D::N, Point2D::E, Point2D::S, Point2D::W}) {
                    const TileModel* next = level.GetTileByPositionAndConnection(tile->position, step);
                    EXPECT_FALSE(next && next->tileType == TileType::Multilayer) << "crossings side by side";
                }
        }
    }
    EXPECT_LT(empty, set.maxEmptyTiles);
    EXPECT_EQ(kinds[TileType::Star], set.starCount);
    EXPECT_EQ(static_cast<std::int32_t>(level.starTiles.size()), set.starCount);
    EXPECT_LE(kinds[TileType::ForcedColor], set.maxForcedColor);
    EXPECT_LE(kinds[TileType::Multilayer], set.maxMultilayer);
    EXPECT_LE(kinds[TileType::Teleport], set.teleportPriority > 0 ? 2 : 0);
    EXPECT_LE(kinds[TileType::Warp], 2 * set.maxWarp);
    EXPECT_EQ(kinds[TileType::Source], kinds[TileType::Destination]);
    EXPECT_EQ(static_cast<int>(level.tips.size()), kinds[TileType::Source]);

    for (const auto& [id, tip] : level.tips) {
        EXPECT_EQ(tip->value, id + 1);
        const TileModel* under = level.GetTile(tip->position);
        ASSERT_TRUE(under && under->tileType == TileType::Source) << "tip " << id << " is not on its source";
        for (const Point2D step : {Point2D::N, Point2D::E, Point2D::S, Point2D::W}) {
            const TileModel* next = level.GetTileByPositionAndConnection(tip->position, step);
            EXPECT_FALSE(next && next->tileType == TileType::Destination && next->parameter1() == tip->value)
                << "tip " << id << " starts beside its own destination";
        }
    }
    EXPECT_TRUE(ReplaysToAWin(level));
}

class GeneratedLevels : public testing::TestWithParam<std::size_t> {};

// One test case per set of the content file, so a new set is checked as soon as it is added. A
// file that cannot be read still yields one case, whose body then reports the read error.
std::vector<std::size_t> ContentSetIndices() {
    std::size_t count = 1;
    try {
        count = LevelGeneratorParametersJson::ReadFile(LOOM_SOURCE_DIR "/content/levels/generator.json").size();
    } catch (const std::exception&) {
    }
    std::vector<std::size_t> indices(count);
    std::iota(indices.begin(), indices.end(), std::size_t{0});
    return indices;
}

TEST_P(GeneratedLevels, AreWinnableAndKeepTheBoardRules) {
    const auto sets = LevelGeneratorParametersJson::ReadFile(LOOM_SOURCE_DIR "/content/levels/generator.json");
    ASSERT_LT(GetParam(), sets.size());
    const LevelGeneratorParameters& set = sets[GetParam()];
    LevelGenerationDriver driver(sets);
    Loom::Log::Capture quiet;
    int found = 0;
    int manyColours = 0;
    for (std::int32_t levelNumber = 0; levelNumber < kLevelsPerSet; ++levelNumber) {
        const auto level = driver.GenerateLevelNow(levelNumber, set.id);
        if (!level)
            continue;
        ++found;
        manyColours += level->level->tips.size() >= kManyColours;
        SCOPED_TRACE("set " + std::to_string(set.id) + ", seed " + std::to_string(level->seed));
        CheckLevel(*level->level, set);
        if (HasFailure())
            return;
        // The printed record reads back into the same level.
        const auto record =
            LevelRecordJson::FromJson(GeneratedLevelJson::ToJson(*level->level, level->seed, set.id), "line");
        SerializedLevelModel expected = LevelFactory::SerializeLevelModel(*level->level);
        expected.stars = set.starCount;
        EXPECT_EQ(record.level, expected);
    }
    // Nearly every level number finds a level within its seeds.
    EXPECT_GE(found, kLevelsPerSet * 95 / 100);
    if (std::ranges::find(kManyColoursSetIDs, set.id) != kManyColoursSetIDs.end()) {
        EXPECT_GE(manyColours, found * 95 / 100) << "levels with " << kManyColours << " or more colours";
    }
}

INSTANTIATE_TEST_SUITE_P(ContentSets, GeneratedLevels, testing::ValuesIn(ContentSetIndices()));

} // namespace
