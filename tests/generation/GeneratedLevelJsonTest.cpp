/*
 * Compares two ways of writing a generated level, the direct ToLine and the dump of ToJson, which
 * must agree on each byte. One test takes real levels from every parameter set in the content
 * file, and the other builds models by hand to reach values that generation does not give.
 */
#include "generation/GeneratedLevelJson.h"

#include "core/TileFactory.h"
#include "engine/base/Log.h"
#include "generation/LevelGenerationDriver.h"
#include "generation/LevelGeneratorParametersJson.h"

#include <gtest/gtest.h>
#include <limits>

using Loomkit::Utils::Math::Point2D;

namespace {

// The direct line writer must give the JSON library's text byte for byte.
TEST(GeneratedLevelJson, LineIsTheDocumentsCompactText) {
    const auto sets = LevelGeneratorParametersJson::ReadFile(LOOM_SOURCE_DIR "/content/levels/generator.json");
    LevelGenerationDriver driver(sets);
    Loom::Log::Capture quiet;
    for (const auto& set : sets) {
        for (std::int32_t levelNumber = 0; levelNumber < 5; ++levelNumber) {
            const auto found = driver.GenerateLevelNow(levelNumber, set.id);
            // Stops the test here when no level was found, because the result is dereferenced
            // next.
            ASSERT_TRUE(found);
            EXPECT_EQ(GeneratedLevelJson::ToLine(*found->level, found->seed, set.id),
                      GeneratedLevelJson::ToJson(*found->level, found->seed, set.id).dump())
                << "set " << int(set.id) << " level " << levelNumber;
        }
    }
}

// Levels the generator never makes: no tile at all, extreme numbers, hint sizes that are not
// whole or too large to be written as integers.
TEST(GeneratedLevelJson, LineMatchesForUnusualValues) {
    // Has no tiles, tips or hints, so it covers how both writers print empty lists.
    LevelModel empty({0, 0});
    LevelModel level({2, 1});
    level.AddTile(TileFactory::CreateTileModel(TileType::Warp, std::numeric_limits<std::int32_t>::max(), {0, 0},
                                               std::numeric_limits<std::int32_t>::min(), 3));
    level.AddTile(TileFactory::CreateTileModel(TileType::Destination, -1, {1, 0}, -7, 0));
    level.AddTip(std::make_unique<TipModel>(-3, 9, Point2D{1, 0}));
    // 1 and -2 are whole, 0.5 and 0.1 are not, 3e9 is whole but above the 32-bit limit of
    // 2147483647, and 1e-7 is small enough for exponent notation.
    for (const float hintSize : {1.0f, 0.5f, -2.0f, 0.1f, 3e9f, 1e-7f}) {
        SerializedGameplayEventData hint;
        hint.tipID = -3;
        hint.direction = Point2D::W;
        hint.hintSize = hintSize;
        level.AddHint(hint);
    }
    for (const LevelModel* model : {&empty, &level})
        for (const std::int32_t seed : {0, -1, std::numeric_limits<std::int32_t>::min()})
            EXPECT_EQ(GeneratedLevelJson::ToLine(*model, seed, 255),
                      GeneratedLevelJson::ToJson(*model, seed, 255).dump());
}

} // namespace
