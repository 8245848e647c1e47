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
    EXPECT_FLOAT_EQ(Random::Range(0.0f, 1.0f), 0.102548964f);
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
