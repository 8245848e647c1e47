/*
 * Pins down how a callback list behaves when its callbacks change it while it is being dispatched.
 * Removal and clearing take effect at once, even for entries whose turn is still to come, while
 * additions wait for the next dispatch.
 */
#include "engine/base/CallbackList.h"

#include <gtest/gtest.h>

using Loom::CallbackHandle;
using Loom::CallbackList;

TEST(CallbackList, DispatchesInOrderAndReportsWhetherAnyRan) {
    CallbackList<int> list;
    EXPECT_FALSE(list.Dispatch(1));
    std::vector<int> seen;
    list.Add([&](int v) { seen.push_back(v); });
    list.Add([&](int v) { seen.push_back(v * 10); });
    EXPECT_TRUE(list.Dispatch(2));
    EXPECT_EQ(seen, (std::vector<int>{2, 20}));
}

TEST(CallbackList, RemovingDuringDispatchIsSafe) {
    CallbackList<> list;
    std::vector<int> seen;
    CallbackHandle first, second;
    first = list.Add([&] {
        seen.push_back(1);
        list.Remove(first);  // removes itself
        list.Remove(second); // and the next one, which must not run any more
    });
    second = list.Add([&] { seen.push_back(2); });
    list.Add([&] {
        seen.push_back(3);
        list.Add([&] { seen.push_back(4); }); // added during dispatch: runs from the next dispatch on
    });
    list.Dispatch();
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    seen.clear();
    list.Dispatch();
    EXPECT_EQ(seen, (std::vector<int>{3, 4}));
    // The third callback adds another one each time it runs: itself plus two additions make three.
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_FALSE(list.Remove(first));
}

TEST(CallbackList, ClearDuringDispatchStopsTheRest) {
    CallbackList<> list;
    int calls = 0;
    list.Add([&] {
        ++calls;
        list.Clear();
    });
    list.Add([&] { ++calls; });
    // True although the list ends up empty, since the result tells whether a callback ran, not
    // whether one is left.
    EXPECT_TRUE(list.Dispatch());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(list.Empty());
    EXPECT_THROW(list.Add(nullptr), std::invalid_argument);
}
