#include "engine/base/CallbackList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Loom::CallbackList;
using Loom::Connection;

TEST(CallbackList, DispatchesInOrderAndReportsWhetherAnyRan) {
    CallbackList<int> list;
    EXPECT_FALSE(list.Dispatch(1));
    std::vector<int> seen;
    const Connection first = list.Add([&](int v) { seen.push_back(v); });
    const Connection second = list.Add([&](int v) { seen.push_back(v * 10); });
    EXPECT_TRUE(list.Dispatch(2));
    EXPECT_EQ(seen, (std::vector<int>{2, 20}));
    EXPECT_THROW((void)list.Add(nullptr), std::invalid_argument);
}

TEST(CallbackList, ConnectionRemovesItsCallbackWhenDestroyedResetOrReplaced) {
    CallbackList<> list;
    int calls = 0;
    {
        const Connection scoped = list.Add([&] { ++calls; });
        list.Dispatch();
    }
    EXPECT_FALSE(list.Dispatch()); // gone with its connection
    EXPECT_EQ(calls, 1);

    Connection held = list.Add([&] { calls += 10; });
    Connection moved = std::move(held);
    EXPECT_FALSE(held.Connected());
    EXPECT_TRUE(moved.Connected());
    list.Dispatch(); // the moved-to connection keeps it
    EXPECT_EQ(calls, 11);
    moved = list.Add([&] { calls += 100; }); // the old callback goes, the new one stays
    EXPECT_EQ(list.Count(), 1u);
    list.Dispatch();
    EXPECT_EQ(calls, 111);
    moved.Reset();
    moved.Reset(); // twice: nothing more happens
    EXPECT_TRUE(list.Empty());
    EXPECT_FALSE(moved.Connected());
}

TEST(CallbackList, RemovingDuringDispatchIsSafe) {
    CallbackList<> list;
    std::vector<int> seen;
    Connection first, second, added;
    first = list.Add([&] {
        seen.push_back(1);
        first.Reset();  // removes itself
        second.Reset(); // and the next one, which must not run any more
    });
    second = list.Add([&] { seen.push_back(2); });
    const Connection third = list.Add([&] {
        seen.push_back(3);
        if (!added)
            added = list.Add([&] { seen.push_back(4); }); // added during dispatch: runs from the next dispatch on
    });
    list.Dispatch();
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    seen.clear();
    list.Dispatch();
    EXPECT_EQ(seen, (std::vector<int>{3, 4}));
    EXPECT_EQ(list.Count(), 2u);
}

TEST(CallbackList, ClearDuringDispatchStopsTheRest) {
    CallbackList<> list;
    int calls = 0;
    Connection second;
    const Connection first = list.Add([&] {
        ++calls;
        list.Clear();
    });
    second = list.Add([&] { ++calls; });
    EXPECT_TRUE(list.Dispatch());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(list.Empty());
    EXPECT_FALSE(second.Connected()); // cleared by the list's side: the connection finds nothing
}

// The two orders of tear-down; run under the sanitizer build, where a connection reaching into a
// freed list, or a list calling a freed connection's callback, is caught.
TEST(CallbackList, ConnectionOutlivesItsList) {
    Connection connection;
    int calls = 0;
    {
        auto list = std::make_unique<CallbackList<int>>();
        connection = list->Add([&](int) { ++calls; });
        list->Dispatch(1);
        EXPECT_TRUE(connection.Connected());
    }
    EXPECT_FALSE(connection.Connected());
    connection.Reset();
    Connection moved = std::move(connection); // and moving a connection whose list is gone
    EXPECT_EQ(calls, 1);
}

TEST(CallbackList, ListOutlivesItsConnection) {
    CallbackList<int> list;
    int calls = 0;
    {
        const auto counter = std::make_unique<int>(0);
        const Connection connection = list.Add([&calls, count = counter.get()](int) { ++*count, ++calls; });
        list.Dispatch(1);
    }
    EXPECT_FALSE(list.Dispatch(2)); // the callback, which reached a freed counter, is gone
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(list.Empty());
}

TEST(CallbackList, MovedListKeepsItsConnections) {
    CallbackList<> original;
    int calls = 0;
    Connection connection = original.Add([&] { ++calls; });
    CallbackList<> moved = std::move(original);
    moved.Dispatch();
    EXPECT_EQ(calls, 1);
    connection.Reset();
    EXPECT_TRUE(moved.Empty());
}

TEST(CallbackList, CallbackMayDestroyTheListItRunsFrom) {
    auto list = std::make_unique<CallbackList<>>();
    std::vector<int> seen;
    const Connection first = list->Add([&] {
        seen.push_back(1);
        list.reset(); // the owner goes in the middle of its own dispatch
    });
    const Connection second = list->Add([&] { seen.push_back(2); });
    list->Dispatch();
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(seen, (std::vector<int>{1})); // no callback of a destroyed list runs
    EXPECT_FALSE(second.Connected());
}

TEST(CallbackList, ConnectionDestroyedFromItsOwnCallback) {
    CallbackList<> list;
    int calls = 0;
    auto owner = std::make_unique<Connection>();
    *owner = list.Add([&] {
        ++calls;
        owner.reset(); // the connection (and this callback's closure, copied for the call) go now
    });
    list.Dispatch();
    list.Dispatch();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(list.Empty());
}
