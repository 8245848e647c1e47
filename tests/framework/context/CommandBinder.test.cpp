/*
 * Checks how commands bound to a signal are made, injected, run and dropped. A dispatch calls the
 * listeners, then creates and executes the bound commands in binding order. Commands report into
 * one Journal that the fixture binds, so the order of its lines is the order of the calls. Static
 * counters show how long commands live: until after Execute, or, if retained, until they are
 * released and collected. Further tests cover repeated binding, nested dispatch and setup errors.
 */
#include "framework/context/CommandBinder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Loomkit::Context;

namespace {

struct Journal {
    std::vector<std::string> lines;
};

struct Level {
    int pack = 0;
    int level = 0;
};

class LoadLevelSignal : public LoomSignal<Level, bool> {};
class PairSignal : public LoomSignal<int, int> {};

class RecordLoad : public LoomCommand {
public:
    // Static, because commands are created inside the dispatch and the test never holds one.
    static inline int alive = 0;
    RecordLoad() { ++alive; }
    ~RecordLoad() override { --alive; }

    Journal* journal = nullptr;
    Level level;
    bool animate = false;
    // Plain values are filled from the signal's arguments, pointers from the injection binder.
    // Matching goes by type, so journal may stand between the two arguments.
    void Inject(Injector& inject) override { inject(level)(journal)(animate); }
    void Execute() override {
        journal->lines.push_back("load " + std::to_string(level.pack) + ":" + std::to_string(level.level) +
                                 (animate ? " animated" : ""));
    }
};

class RecordSecond : public LoomCommand {
public:
    Journal* journal = nullptr;
    void Inject(Injector& inject) override { inject(journal); }
    void Execute() override { journal->lines.push_back("second"); }
};

// Waits for something outside the dispatch, then finishes.
class WaitingCommand : public LoomCommand {
public:
    static inline WaitingCommand* last = nullptr;
    static inline int alive = 0;
    WaitingCommand() { ++alive; }
    ~WaitingCommand() override { --alive; }
    void Execute() override {
        // Without Retain the command would be dropped after Execute and last would point to a dead
        // object.
        Retain();
        last = this;
    }
};

class CommandBinderTest : public ::testing::Test {
protected:
    InjectionBinder injection;
    // Built from injection, which therefore has to be declared first.
    CommandBinder commands{injection};
    Journal journal;
    // Journal pointers in the commands lead to this very object, so tests can read journal
    // directly.
    void SetUp() override { injection.BindValue(journal); }
};

TEST_F(CommandBinderTest, ListenersRunFirstThenANewCommandPerDispatchInBindingOrder) {
    commands.Bind<LoadLevelSignal>().To<RecordLoad>().To<RecordSecond>();
    auto& signal = injection.GetInstance<LoadLevelSignal>();
    const auto connection1 = signal.AddListener([&](Level, bool) { journal.lines.push_back("listener"); });

    RecordLoad::alive = 0;
    signal.Dispatch({2, 5}, true);
    signal.Dispatch({0, 1}, false);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"listener", "load 2:5 animated", "second", "listener", "load 0:1", "second"}));
    EXPECT_EQ(RecordLoad::alive, 0) << "commands are dropped after Execute";
}

TEST_F(CommandBinderTest, BindingAgainAppendsToTheSameBinding) {
    CommandBinding& first = commands.Bind<LoadLevelSignal>().To<RecordLoad>();
    CommandBinding& second = commands.Bind<LoadLevelSignal>().To<RecordSecond>();
    // The second Bind hands back the existing binding, so its count goes from 1 to 2 instead of a
    // new binding replacing the first.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(commands.GetBinding<LoadLevelSignal>()->Count(), 2u);
    EXPECT_EQ(commands.GetBinding<PairSignal>(), nullptr);

    commands.Unbind<LoadLevelSignal>();
    // Unbinding takes away the commands, not the signal, which can still be fetched and
    // dispatched.
    injection.GetInstance<LoadLevelSignal>().Dispatch({1, 1}, false);
    EXPECT_TRUE(journal.lines.empty());
}

class WaitSignal : public LoomSignal<> {};

TEST_F(CommandBinderTest, RetainedCommandsLiveUntilReleasedAndCollected) {
    commands.Bind<WaitSignal>().To<WaitingCommand>();
    // The counter is static and outlives a single test, so it starts again from zero here.
    WaitingCommand::alive = 0;
    injection.GetInstance<WaitSignal>().Dispatch();
    ASSERT_EQ(WaitingCommand::alive, 1);
    EXPECT_EQ(commands.RetainedCount(), 1u);

    WaitingCommand::last->Release();
    EXPECT_EQ(WaitingCommand::alive, 1) << "destroyed only at the next safe point";
    // Collecting is what destroys the command, so last must not be used after this call.
    commands.CollectReleased();
    EXPECT_EQ(WaitingCommand::alive, 0);
    EXPECT_EQ(commands.RetainedCount(), 0u);
}

TEST_F(CommandBinderTest, NestedDispatchFromACommandCompletesFirst) {
    class InnerSignal : public LoomSignal<int, int> {};
    struct Outer : LoomCommand {
        Journal* journal = nullptr;
        InnerSignal* inner = nullptr;
        void Inject(Injector& inject) override { inject(journal)(inner); }
        void Execute() override {
            journal->lines.push_back("outer begins");
            // Runs the inner listener to its end before returning, so "inner 3" (1 + 2) lands
            // between the two outer lines, and RecordSecond waits until Outer is done.
            inner->Dispatch(1, 2);
            journal->lines.push_back("outer ends");
        }
    };
    // This signal has listeners but no commands, so it gets a binding of its own for Outer's
    // pointer to be filled.
    injection.BindSingleton<InnerSignal>();
    commands.Bind<WaitSignal>().To<Outer>().To<RecordSecond>();
    const auto connection2 = injection.GetInstance<InnerSignal>().AddListener(
        [&](int a, int b) { journal.lines.push_back("inner " + std::to_string(a + b)); });
    injection.GetInstance<WaitSignal>().Dispatch();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"outer begins", "inner 3", "outer ends", "second"}));
}

TEST_F(CommandBinderTest, SetupErrorsNameTheTypes) {
    // Two arguments of one type cannot be told apart by type.
    EXPECT_THROW(commands.Bind<PairSignal>().To<RecordSecond>(), ContextSetupError);

    struct WantsMissingArgument : LoomCommand {
        float volume = 0;
        void Inject(Injector& inject) override { inject(volume); }
        void Execute() override {}
    };
    // Binding succeeds here. The missing float is noticed only when a dispatch creates the command
    // and injects it, so the throw is expected from Dispatch.
    commands.Bind<WaitSignal>().To<WantsMissingArgument>();
    try {
        injection.GetInstance<WaitSignal>().Dispatch();
        FAIL() << "expected a setup error";
    } catch (const ContextSetupError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("No signal argument of type float for"));
        EXPECT_THAT(error.what(), ::testing::HasSubstr("WantsMissingArgument"));
    }
}

} // namespace
