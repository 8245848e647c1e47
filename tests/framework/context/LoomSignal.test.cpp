/*
 * Checks the signal class on its own, without binders or commands. Dispatch calls the listeners in
 * the order they were added, and a SignalConnection owns one listener and removes it on Reset or
 * destruction. The tests change the listener list during a dispatch, move a connection and let one
 * outlive its signal.
 */
#include "framework/context/LoomSignal.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Loomkit::Context;

namespace {

class ScoreSignal : public LoomSignal<int, std::string> {};
class PingSignal : public LoomSignal<> {};

static_assert(!ScoreSignal::REPEATED_ARGUMENT_TYPES);
// The two int need not stand side by side to count as repeated.
static_assert(LoomSignal<int, float, int>::REPEATED_ARGUMENT_TYPES);
// References and const are stripped before comparing, so const int& counts as int.
static_assert(LoomSignal<int, const int&>::REPEATED_ARGUMENT_TYPES);
static_assert(!LoomSignal<int, float, bool, std::string>::REPEATED_ARGUMENT_TYPES);

TEST(LoomSignal, ListenersRunInOrderWithTheArguments) {
    ScoreSignal signal;
    signal.Dispatch(1, "nobody listens");
    std::vector<std::string> calls;
    const auto a = signal.AddListener([&](int n, std::string text) { calls.push_back("a" + std::to_string(n) + text); });
    const auto b = signal.AddListener([&](int n, std::string text) { calls.push_back("b" + std::to_string(n) + text); });
    signal.Dispatch(3, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a3x", "b3x"}));
}

TEST(LoomSignal, ListenersMayRemoveThemselvesAndOthersAndDispatchAgain) {
    PingSignal signal;
    std::vector<std::string> calls;
    // Declared ahead of the listeners, since the first one captures both by reference.
    SignalConnection first, second;
    int depth = 0;
    first = SignalConnection(signal, [&] {
        calls.push_back("first");
        // The listener removes itself while running and goes on using its captures, so the signal
        // has to keep the callable alive until it returns.
        first.Reset();
        second.Reset();
        if (depth++ == 0)
            signal.Dispatch(); // nested: completes before the outer dispatch goes on
    });
    second = SignalConnection(signal, [&] { calls.push_back("second"); });
    const SignalConnection third(signal, [&] { calls.push_back("third"); });
    signal.Dispatch();
    // The outer dispatch calls first, which removes itself and second; the nested dispatch reaches
    // only third; the outer one then skips second and calls third again.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "third"}));
    first.Reset(); // already gone: nothing happens
    EXPECT_EQ(signal.ListenerCount(), 1u);
}

TEST(SignalConnection, RemovesItsListenerWhenDestroyedOrMoved) {
    PingSignal signal;
    int calls = 0;
    {
        SignalConnection connection(signal, [&] { ++calls; });
        signal.Dispatch();
        SignalConnection moved = std::move(connection);
        EXPECT_FALSE(connection.Connected());
        signal.Dispatch();
    }
    signal.Dispatch();
    // One call before the move and one after it. The block's end destroys moved, so the last
    // dispatch finds no listener.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(signal.ListenerCount(), 0u);
}

TEST(SignalConnection, OutlivesItsSignal) {
    // Declared outside the block so that the signal is destroyed first.
    SignalConnection connection;
    {
        PingSignal signal;
        connection = SignalConnection(signal, [] {});
        EXPECT_TRUE(connection.Connected());
    }
    EXPECT_FALSE(connection.Connected());
    connection.Reset(); // the signal is gone: nothing to remove, nothing touched
}

} // namespace
