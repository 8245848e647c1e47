#include "engine/base/OrderedMap.h"

#include <gtest/gtest.h>

using Loom::OrderedMap;

// Sizes on both sides of the switch from linear search to the hash index.
class OrderedMapSizes : public ::testing::TestWithParam<int> {};

TEST_P(OrderedMapSizes, KeepsInsertionOrderThroughInsertEraseAndLookup) {
    const int n = GetParam();
    OrderedMap<int, int> map;
    for (int i = 0; i < n; ++i)
        EXPECT_TRUE(map.Insert((i * 7919) % 1009, i)); // scrambled keys
    EXPECT_FALSE(map.Insert(0, 99));
    EXPECT_EQ(map.size(), static_cast<std::size_t>(n));
    int expected = 0;
    for (const auto& [key, value] : map) {
        EXPECT_EQ(key, (expected * 7919) % 1009);
        EXPECT_EQ(value, expected);
        ++expected;
    }
    // Erase every other entry and check lookups and order still hold.
    for (int i = 0; i < n; i += 2)
        EXPECT_TRUE(map.Erase((i * 7919) % 1009));
    std::vector<int> values;
    for (const auto& entry : map)
        values.push_back(entry.second);
    for (std::size_t j = 0; j < values.size(); ++j)
        EXPECT_EQ(values[j], static_cast<int>(2 * j + 1));
    for (int i = 1; i < n; i += 2)
        EXPECT_EQ(map.At((i * 7919) % 1009), i);
    EXPECT_FALSE(map.Contains(0));
    EXPECT_THROW(map.At(0), std::out_of_range);
    map[5000] = 1;
    EXPECT_EQ(map.Keys().back(), 5000);
}

INSTANTIATE_TEST_SUITE_P(Sizes, OrderedMapSizes, ::testing::Values(1, 5, 16, 17, 200));
