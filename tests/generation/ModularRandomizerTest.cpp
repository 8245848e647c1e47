/*
 * Checks a weighted picker whose entries carry a priority, a number of picks and a probability
 * drop. Initialize turns priorities into probabilities; each accepted pick then moves part of the
 * picked entry's probability to the others, and an entry out of picks leaves the list. Some tests
 * drive that bookkeeping through AdjustList with a known index, others draw with PeekRandom or
 * GetRandom. Those draws come from the shared Loom::Random generator, so the tests that draw seed
 * it first.
 */
#include "generation/ModularRandomizer.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"

#include <gtest/gtest.h>
#include <map>

using Loom::Log;
using Loom::LogLevel;
using Loomkit::Utils::Math::ModularRandomizer;

namespace {

enum class Kind { None = 0, X = 1, Y = 2, Z = 3 };

// Gives the probability of the first entry holding the item. The -1 for a missing item cannot be
// confused with a real result, because the entry's setter clamps negative values to 0.
float ProbabilityOf(const ModularRandomizer<Kind>& randomizer, Kind item) {
    for (const auto& entry : randomizer.randomableObjects)
        if (entry.item == item)
            return entry.Probability();
    return -1.0f;
}

TEST(ModularRandomizer, WorkedExampleMovesProbabilityAndRemovesTheExhaustedEntry) {
    ModularRandomizer<Kind> randomizer;
    randomizer.Add(Kind::X, 2, 1.0f, 0.1f);
    randomizer.Add(Kind::Y, 2, 1.0f, 0.1f);
    randomizer.Add(Kind::Z, 2, 2.0f, 0.1f);
    randomizer.Initialize();
    // The priorities add up to 1 + 1 + 2 = 4, so X and Y start at 1/4 and Z at 2/4.
    EXPECT_FLOAT_EQ(randomizer.prioritySum, 4.0f);
    EXPECT_FLOAT_EQ(ProbabilityOf(randomizer, Kind::X), 0.25f);
    EXPECT_FLOAT_EQ(ProbabilityOf(randomizer, Kind::Z), 0.5f);

    // Index 2 is Z: one of its two picks is used, its drop leaves 0.5 - 0.1 = 0.4, and X and Y
    // gain 0.05 each.
    randomizer.AdjustList(2);
    EXPECT_EQ(randomizer.randomableObjects[2].count(), 1);
    EXPECT_FLOAT_EQ(ProbabilityOf(randomizer, Kind::Z), 0.4f);
    EXPECT_FLOAT_EQ(ProbabilityOf(randomizer, Kind::X), 0.3f);
    EXPECT_FLOAT_EQ(ProbabilityOf(randomizer, Kind::Y), 0.3f);

    // The second pick uses Z up, so the entry goes and its remaining 0.4 is split: 0.3 + 0.2 = 0.5
    // each. The priority sum falls by Z's 2, yet the randomizer stays initialized.
    randomizer.AdjustList(2);
    ASSERT_EQ(randomizer.randomableObjects.size(), 2u);
    EXPECT_FLOAT_EQ(ProbabilityOf(randomizer, Kind::X), 0.5f);
    EXPECT_FLOAT_EQ(ProbabilityOf(randomizer, Kind::Y), 0.5f);
    EXPECT_FLOAT_EQ(randomizer.prioritySum, 2.0f);
    EXPECT_TRUE(randomizer.isInitialized);
}

TEST(ModularRandomizer, AddIgnoresUnusableEntriesAndRemoveLowersThePrioritySum) {
    ModularRandomizer<Kind> randomizer;
    // Zero picks or zero priority makes Add drop the entry silently, whereas the RandomableObject
    // constructor throws on a zero count.
    randomizer.Add(Kind::X, 0, 1.0f, 0.1f);
    randomizer.Add(Kind::X, 3, 0.0f, 0.1f);
    EXPECT_TRUE(randomizer.IsEmpty());
    EXPECT_FLOAT_EQ(randomizer.prioritySum, 0.0f);

    randomizer.Add(Kind::X, 1, 1.0f, 0.1f);
    randomizer.Add(Kind::Y, 1, 2.0f, 0.1f);
    randomizer.Add(Kind::X, 1, 4.0f, 0.1f);
    randomizer.Initialize();
    // The sum is 1 + 2 + 4 = 7 here. A plain Remove takes out only the first X, leaving 6 and the
    // X of priority 4 at index 1. It also clears the initialized state, unlike the removal of a
    // used-up entry in AdjustList.
    randomizer.Remove(Kind::X);
    EXPECT_FALSE(randomizer.isInitialized);
    EXPECT_FLOAT_EQ(randomizer.prioritySum, 6.0f);
    ASSERT_EQ(randomizer.randomableObjects.size(), 2u);
    EXPECT_EQ(randomizer.randomableObjects[1].item, Kind::X);
    randomizer.Remove(Kind::X, true);
    EXPECT_FLOAT_EQ(randomizer.prioritySum, 2.0f);
    EXPECT_EQ(randomizer.randomableObjects.size(), 1u);
}

TEST(ModularRandomizer, ContractFailuresCarryTheirMessages) {
    try {
        ModularRandomizer<Kind>::RandomableObject entry(Kind::X, 0, false, 1.0f, 0.1f, false);
        FAIL() << "an entry with no picks was created";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Maximum count cannot be <= 0!");
    }

    ModularRandomizer<Kind> randomizer;
    randomizer.Add(Kind::X, 1, 1.0f, 0.1f);
    try {
        randomizer.PeekRandom();
        FAIL() << "peeked before Initialize";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Cannot get random item before initializing the randomizer!");
    }
    randomizer.Initialize();
    // Adding after Initialize leaves the new entry without its share, so drawing is refused again.
    randomizer.Add(Kind::Y, 1, 1.0f, 0.1f);
    EXPECT_THROW(randomizer.PeekRandom(), std::logic_error);
    EXPECT_THROW(randomizer.AdjustList(-1), std::out_of_range);
}

TEST(ModularRandomizer, PropertiesClampAndCountlessEntriesKeepTheirCount) {
    // The third argument makes the entry countless, so setting its count to 0 below has no effect.
    // The drop of 1.5 is held at 1 and the probability of -0.2 at 0.
    ModularRandomizer<Kind>::RandomableObject entry(Kind::X, 2, true, 1.0f, 1.5f, false);
    EXPECT_FLOAT_EQ(entry.ProbabilityDrop(), 1.0f);
    entry.Probability(-0.2f);
    EXPECT_FLOAT_EQ(entry.Probability(), 0.0f);
    entry.count(0);
    EXPECT_EQ(entry.count(), 2);
}

// A countless entry is never removed. With one pick allowed it hands out its whole probability
// on every pick and keeps it; with more it drops by the drop until at or below it, then hands
// out everything.
TEST(ModularRandomizer, CountlessEntriesShiftProbabilityWithoutLeaving) {
    struct Case {
        std::int32_t maximumCount;
        float drop;
        std::vector<float> xAfterPicks;
        std::vector<float> yAfterPicks;
    };
    // In the second row X goes 0.5, 0.3, 0.1; as 0.1 is below the drop of 0.2, the third pick
    // gives Y all of it, 0.9 + 0.1 = 1.0, while X keeps 0.1. The probabilities may therefore add
    // up to more than 1. In the first row Y is held at 1.0 although X hands out another 0.5 on
    // each later pick.
    const Case cases[] = {
        {1, 0.1f, {0.5f, 0.5f, 0.5f}, {1.0f, 1.0f, 1.0f}},
        {5, 0.2f, {0.3f, 0.1f, 0.1f}, {0.7f, 0.9f, 1.0f}},
    };
    for (const Case& c : cases) {
        ModularRandomizer<Kind> randomizer;
        randomizer.Add(Kind::X, c.maximumCount, 1.0f, c.drop, true);
        randomizer.Add(Kind::Y, 1, 1.0f, 0.0f);
        randomizer.Initialize();
        for (std::size_t pick = 0; pick < c.xAfterPicks.size(); ++pick) {
            randomizer.AdjustList(0);
            SCOPED_TRACE("maximum count " + std::to_string(c.maximumCount) + ", pick " + std::to_string(pick));
            EXPECT_FLOAT_EQ(ProbabilityOf(randomizer, Kind::X), c.xAfterPicks[pick]);
            EXPECT_FLOAT_EQ(ProbabilityOf(randomizer, Kind::Y), c.yAfterPicks[pick]);
            EXPECT_EQ(randomizer.randomableObjects[0].count(), c.maximumCount);
        }
    }
}

TEST(ModularRandomizer, MutedEntriesAreSkippedButStillGainProbability) {
    ModularRandomizer<Kind> randomizer;
    randomizer.Add(Kind::X, 100, 1.0f, 0.05f);
    randomizer.Add(Kind::Y, 100, 1.0f, 0.05f);
    randomizer.Initialize();
    randomizer.Mute(Kind::Y);
    EXPECT_FALSE(randomizer.CanBeRandomized(Kind::Y));
    EXPECT_FALSE(randomizer.CanBeRandomized(Kind::Z));
    EXPECT_TRUE(randomizer.CanBeRandomized(Kind::X));
    Loom::Random::Seed(7);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(randomizer.GetRandom(), Kind::X);
    // Each of the five picks of X passes its drop of 0.05 to Y: 0.5 + 5 * 0.05 = 0.75.
    EXPECT_FLOAT_EQ(ProbabilityOf(randomizer, Kind::Y), 0.75f);
    randomizer.Unmute(Kind::Y);
    EXPECT_TRUE(randomizer.CanBeRandomized(Kind::Y));
}

TEST(ModularRandomizer, ImpossibleRandomizationLogsAndDrawsNothing) {
    ModularRandomizer<Kind> single;
    single.Add(Kind::Z, 2, 1.0f, 0.1f);
    single.Initialize();
    Log::Capture capture;
    Loom::Random::Seed(3);
    EXPECT_EQ(single.GetRandom(), Kind::Z);
    EXPECT_EQ(single.GetRandom(), Kind::Z);
    EXPECT_TRUE(single.IsEmpty());
    EXPECT_TRUE(capture.Lines().empty());

    ModularRandomizer<Kind> muted;
    muted.Add(Kind::X, 2, 1.0f, 0.1f);
    muted.Initialize();
    muted.Mute(Kind::X);
    for (ModularRandomizer<Kind>* randomizer : {&single, &muted}) {
        Loom::Random::Seed(11);
        // A separate generator with the same seed gives the first number of the sequence without
        // touching the shared one. The comparison after GetRandom then holds only if GetRandom
        // took nothing from it.
        const float expected = Loom::Random(11).NextFloat(0.0f, 1.0f);
        EXPECT_EQ(randomizer->GetRandom(), Kind::None);
        EXPECT_EQ(Loom::Random::Range(0.0f, 1.0f), expected) << "GetRandom drew a number";
    }
    EXPECT_EQ(capture.Texts(LogLevel::Error),
              (std::vector<std::string>{"Randomization not possible!", "Randomization not possible!"}));
}

TEST(ModularRandomizer, PeekThenAcceptEqualsGetRandom) {
    auto make = [] {
        ModularRandomizer<Kind> randomizer;
        randomizer.Add(Kind::X, 3, 1.0f, 0.2f);
        randomizer.Add(Kind::Y, 4, 2.0f, 0.1f);
        // Z is countless, so the list cannot run empty: X and Y allow 3 + 4 = 7 picks, fewer than
        // the 12 made below.
        randomizer.Add(Kind::Z, 2, 0.5f, 0.3f, true);
        randomizer.Initialize();
        return randomizer;
    };
    ModularRandomizer<Kind> peeking = make();
    ModularRandomizer<Kind> getting = make();
    std::vector<Kind> peeked, got;
    Loom::Random::Seed(99);
    for (int i = 0; i < 12; ++i) {
        peeked.push_back(peeking.PeekRandom());
        peeking.AcceptPreviouslyPeeked();
    }
    // Seeding again gives both randomizers the same numbers, so the picks match only if peeking
    // plus accepting draws as often as GetRandom.
    Loom::Random::Seed(99);
    for (int i = 0; i < 12; ++i)
        got.push_back(getting.GetRandom());
    EXPECT_EQ(peeked, got);
    ASSERT_EQ(peeking.randomableObjects.size(), getting.randomableObjects.size());
    for (std::size_t i = 0; i < peeking.randomableObjects.size(); ++i)
        EXPECT_EQ(peeking.randomableObjects[i].Probability(), getting.randomableObjects[i].Probability());
    EXPECT_EQ(peeking.peekedStored, -1);
}

// Fixed seeds: with countless entries and no drop the weights never change, so the frequencies
// follow the priorities; a limited entry is never picked more often than its count.
TEST(ModularRandomizer, PickFrequenciesFollowThePriorities) {
    ModularRandomizer<Kind> randomizer;
    randomizer.Add(Kind::X, 1, 1.0f, 0.0f, true);
    randomizer.Add(Kind::Y, 1, 2.0f, 0.0f, true);
    randomizer.Add(Kind::Z, 1, 3.0f, 0.0f, true);
    randomizer.Initialize();
    // One pick hands the whole probability out and keeps it: reset to the priorities each time.
    std::map<Kind, int> counts;
    Loom::Random::Seed(2024);
    constexpr int kPicks = 60000;
    for (int i = 0; i < kPicks; ++i) {
        randomizer.Initialize();
        ++counts[randomizer.PeekRandom()];
    }
    // The tolerance of 0.01 is 600 of the 60000 picks, nearly five standard deviations even for Z
    // at 1/2.
    EXPECT_NEAR(counts[Kind::X] / double(kPicks), 1.0 / 6.0, 0.01);
    EXPECT_NEAR(counts[Kind::Y] / double(kPicks), 2.0 / 6.0, 0.01);
    EXPECT_NEAR(counts[Kind::Z] / double(kPicks), 3.0 / 6.0, 0.01);

    for (std::int32_t seed = 0; seed < 200; ++seed) {
        ModularRandomizer<Kind> limited;
        limited.Add(Kind::X, 2, 1.0f, 0.0f, true);
        limited.Add(Kind::Y, 3, 3.0f, 0.1f);
        limited.Initialize();
        Loom::Random::Seed(seed);
        // The 20 tries below are far more than the three picks Y has, and the countless X keeps
        // the list from running empty.
        int picksOfY = 0;
        for (int i = 0; i < 20; ++i)
            picksOfY += limited.GetRandom() == Kind::Y;
        ASSERT_LE(picksOfY, 3) << "seed " << seed;
    }
}

} // namespace
