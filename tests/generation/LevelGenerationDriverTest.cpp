/*
 * Checks how a level number leads to a seed and the seed to a level. Each level number owns a run
 * of maxSeedPerLevel seeds, which a search tries in order until the generator accepts one or the
 * run is used up. The tests follow this from the seed arithmetic through single attempts to the
 * driver, which also picks the parameter set and rebuilds a level from a known seed.
 */
#include "generation/LevelGenerationDriver.h"

#include "core/LevelFactory.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>
#include <limits>

using Loom::LogLevel;

namespace {

// A 5 by 5 board with three or four colours. The seed limit is also the distance between the first
// seeds of neighbouring level numbers.
LevelGeneratorParameters SmallSet(std::uint8_t id, std::int32_t maxSeedPerLevel) {
    LevelGeneratorParameters p;
    p.id = id;
    p.minXSize = p.maxXSize = p.maxYSize = 5;
    p.minColors = 3;
    p.maxColors = 4;
    p.finishProbability = 0.15f;
    p.starCount = 1;
    p.maxEmptyTiles = 4;
    p.maxSeedPerLevel = maxSeedPerLevel;
    return p;
}

TEST(LevelGenerationDriver, SeedsFollowEachOtherAndWrapIn32Bits) {
    struct Case {
        std::int32_t levelNumber, maxSeedPerLevel, attempt, seed;
    };
    // Level 3 ends at 199 and level 4 starts at 200, so the runs do not overlap. 2147483646 * 2 is
    // 4294967292, which is 4 short of 2^32 and wraps to -4.
    const Case cases[] = {
        {3, 50, 0, 150},        {3, 50, 49, 199},       {4, 50, 0, 200},
        {2147483646, 2, 0, -4}, {2147483646, 2, 1, -3}, {std::numeric_limits<std::int32_t>::max(), 50, 0, -50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelSeed(c.levelNumber, c.maxSeedPerLevel, c.attempt), c.seed)
            << c.levelNumber << " * " << c.maxSeedPerLevel << " + " << c.attempt;
}

TEST(LevelGenerationDriver, SearchReportsTheFirstAcceptedSeedOfTheLevelNumber) {
    LevelGenerationDriver driver({SmallSet(0, 50)});
    // Work the answer out seed by seed first.
    driver.PrepareGenerator(0);
    std::int32_t firstAccepted = -1;
    {
        Loom::Log::Capture quiet;
        // 150 to 199 are the 50 seeds of level number 3, tried in the same order as the search
        // does.
        for (std::int32_t seed = 150; seed < 200 && firstAccepted < 0; ++seed)
            if (driver.levelGenerator.Generate(seed))
                firstAccepted = seed;
    }
    ASSERT_GE(firstAccepted, 150) << "no seed of level number 3 is accepted";

    Loom::Log::Capture capture;
    const auto found = driver.GenerateLevelNow(3, 0);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->seed, firstAccepted);
    // Attempts count from 1: if seed 150 itself is accepted, the result is 1.
    EXPECT_EQ(found->attempts, firstAccepted - 150 + 1);
    EXPECT_TRUE(
        capture.Contains(LogLevel::Info, "Level number: 3 Iteration count: " + std::to_string(firstAccepted - 149) +
                                             " Seed: " + std::to_string(firstAccepted)));

    const auto baked = driver.GeneratePrebakedLevel(found->seed, 0);
    ASSERT_NE(baked, nullptr);
    EXPECT_EQ(LevelFactory::SerializeLevelModel(*baked), LevelFactory::SerializeLevelModel(*found->level));
}

TEST(LevelGenerationDriver, SearchStopsWhenEverySeedIsRefused) {
    LevelGeneratorParameters refusing = SmallSet(0, 1);
    // With this limit the generator refuses the seed, so the search has to run out.
    refusing.maxPathLength = 1;
    LevelGenerator generator;
    generator.Initialize(refusing);
    Loom::Log::Capture capture;
    LevelSeedSearch search(generator, refusing, 7);
    // The only seed, 7, is refused here, yet the search reports its end only on the next call,
    // which tries no seed and leaves the iteration at 1.
    EXPECT_EQ(search.Attempt(), LevelSeedSearch::Status::Searching);
    EXPECT_EQ(search.Attempt(), LevelSeedSearch::Status::Exhausted);
    EXPECT_EQ(search.iteration, 1);
    EXPECT_EQ(capture.Texts(LogLevel::Error), std::vector<std::string>{"Seed per level count exceeded!"});
    EXPECT_TRUE(capture.Texts(LogLevel::Info).empty());
    // A finished search must not be continued.
    EXPECT_THROW(search.Attempt(), std::logic_error);
    EXPECT_FALSE(FindLevel(generator, refusing, 7).has_value());
}

// A search keeps the parameter set it started with for its seeds, while each attempt uses the
// generator as it is set at that moment.
TEST(LevelGenerationDriver, SearchKeepsItsOwnSeedStrideWhenTheGeneratorChanges) {
    LevelGenerationDriver driver({SmallSet(0, 50), SmallSet(1, 7)});
    Loom::Log::Capture quiet;
    // The first seed is 2 * 50 = 100; with the stride of set 1 it would be 14.
    LevelSeedSearch search = driver.StartSearch(2, 0);
    driver.PrepareGenerator(1);
    EXPECT_EQ(driver.levelGenerator.parameters.maxSeedPerLevel, 7);
    while (search.Attempt() == LevelSeedSearch::Status::Searching) {
    }
    ASSERT_EQ(search.status(), LevelSeedSearch::Status::Found);
    EXPECT_EQ(search.seed, 100 + search.iteration - 1);
}

TEST(LevelGenerationDriver, UnknownParameterSetFallsBackToTheFirst) {
    // ID 7 appears twice, and the first entry, with 20 seeds, must win.
    LevelGenerationDriver driver({SmallSet(3, 10), SmallSet(7, 20), SmallSet(7, 30)});
    EXPECT_EQ(driver.GetParameters(7).maxSeedPerLevel, 20);
    EXPECT_EQ(driver.GetParameters(3).maxSeedPerLevel, 10);
    EXPECT_EQ(driver.GetParameters(5).maxSeedPerLevel, 10);
    EXPECT_EQ(driver.GetParameters(-1).id, 3);
    // Without any set there is no first one to fall back to.
    EXPECT_THROW(LevelGenerationDriver({}), std::invalid_argument);
}

} // namespace
