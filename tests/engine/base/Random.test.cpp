#include "engine/base/Random.h"

#include <gtest/gtest.h>

using Loom::Random;

// Baked level seeds depend on these exact outputs: a change here invalidates every baked level.
TEST(Random, GoldenFirstDraws) {
    struct Case {
        std::uint32_t seed;
        std::array<std::uint32_t, 4> raw;
    };
    const Case cases[] = {
        {0u, {3809008728u, 1133695204u, 53579671u, 2891528803u}},
        {12345u, {518667457u, 440444462u, 4232892992u, 3757857622u}},
    };
    for (const auto& c : cases) {
        Random random(c.seed);
        for (std::uint32_t expected : c.raw)
            EXPECT_EQ(random.Next(), expected) << "seed " << c.seed;
    }
    Random::Seed(12345);
    EXPECT_EQ(Random::Range(0, 100), 12);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), 0x1.a40a62p-4f);
}

// The float draw compared bit for bit: the generator's weighted picks and finish rolls compare
// these values with thresholds, so one unit in the last place moves a baked level. Seeds 7343654
// and 2168589 draw 0 and 2^24 - 1 first: the two ends of the range, both included.
TEST(Random, FloatDrawsAreExactAndReachBothEnds) {
    struct Case {
        std::uint32_t seed;
        float min, max;
        std::array<float, 3> draws;
    };
    const Case cases[] = {
        {0u, 0.0f, 1.0f, {0x1.c611bap-1f, 0x1.0e4b42p-2f, 0x1.98c782p-7f}},
        {12345u, 0.0f, 1.0f, {0x1.eea3c2p-4f, 0x1.a40a62p-4f, 0x1.f899a6p-1f}},
        {7u, 0.0f, 1.0f, {0x1.dee112p-3f, 0x1.064354p-1f, 0x1.cbb042p-2f}},
        {12345u, -3.0f, 4.5f, {-0x1.0c119ep+1f, -0x1.1d8d9p+1f, 0x1.19100cp+2f}},
        {7343654u, 2.0f, 5.0f, {2.0f, 0x1.260afp+2f, 0x1.b045c4p+1f}},
        {2168589u, 2.0f, 5.0f, {5.0f, 0x1.0f63fap+1f, 0x1.1c0c6cp+2f}},
        {7343654u, 0.1f, 0.9f, {0.1f, 0x1.956cacp-1f, 0x1.de72bp-2f}},
        {2168589u, 0.1f, 0.9f, {0.9f, 0x1.0e776p-3f, 0x1.801a7cp-1f}},
        {7343654u, 0.0f, 1.0f, {0.0f, 0x1.bac7d8p-1f, 0x1.d60f5ep-2f}},
        {2168589u, 0.0f, 1.0f, {1.0f, 0x1.4854e2p-5f, 0x1.a0211cp-1f}},
    };
    for (const Case& c : cases) {
        Random random(c.seed);
        for (std::size_t i = 0; i < c.draws.size(); ++i)
            EXPECT_EQ(random.NextFloat(c.min, c.max), c.draws[i])
                << "seed " << c.seed << " [" << c.min << ", " << c.max << "] draw " << i;
    }
}

TEST(Random, RangesStayInBounds) {
    Random random(7);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 20000; ++i) {
        const int v = random.NextInt(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        sawMin |= v == -3;
        sawMaxMinusOne |= v == 3;
        const float f = random.NextFloat(2.0f, 5.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 5.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    EXPECT_EQ(random.NextInt(5, 5), 5);
    EXPECT_EQ(random.NextInt(5, 2), 5);
    EXPECT_EQ(random.NextInt(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}
