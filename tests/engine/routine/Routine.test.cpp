/*
 * Checks when coroutine routines start, wait, resume and stop, by stepping the main frame loop by
 * hand. Routine bodies are lambdas handed to a RoutineRunner; they append marks of the form
 * "what@frame" to a shared log, and comparing that log with a literal list checks both order and
 * frame. Stopping is checked through handles, through the runner's count, through the scheduler's
 * waiting count and by counting live locals. The lambdas capture by reference and the coroutine
 * reaches its captures through the lambda object, so each lambda must outlive every resumption of
 * the routines made from it.
 */
#include "engine/routine/Routine.h"

#include "engine/routine/AsyncOperation.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/routine/RoutineScheduler.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Loom;
using Strings = std::vector<std::string>;

namespace {

// Counts live instances, to show a stopped routine's locals are destroyed.
struct Sentinel {
    // Keeps a reference to the caller's counter, so the counter must outlive any coroutine frame
    // that still holds a Sentinel.
    explicit Sentinel(int& live) : live(live) { ++live; }
    ~Sentinel() { --live; }
    int& live;
};

class RoutineTest : public Testing::EngineFixture {
protected:
    // Tests compare absolute frame numbers, so they rely on the count being 0 when the test
    // begins.
    int Frame() const { return FrameLoop::Main().FrameCount(); }
    void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(Frame())); }

    // Declared before the log and so destroyed after it: a routine still waiting when the test
    // ends must not have locals that write to the log from their destructors.
    RoutineRunner runner;
    Strings log;
};

} // namespace

// Covers the shortest life a routine can have: StartRoutine runs it to its end before returning,
// so the handle it hands back already refers to a finished routine.
TEST_F(RoutineTest, StartsEagerlyAndEndsInsideTheStartingCallWhenItNeverWaits) {
    // The co_return makes this lambda a coroutine; with no other coroutine keyword in it, the call
    // would otherwise run the body as a plain function.
    auto body = [&]() -> Routine {
        Mark("ran");
        co_return;
    };
    Routine routine = body();
    EXPECT_TRUE(log.empty()); // creating does not run it
    RoutineHandle handle = runner.StartRoutine(std::move(routine));
    EXPECT_EQ(log, (Strings{"ran@0"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(runner.RoutineCount(), 0u);
}

// Each case steps with a fixed dt and notes the frame in which the wait ends. With dt 0.25 and a
// wait of 0.3, frame 1 reaches 0.25, which is too early, and frame 2 reaches 0.5, so 2 is
// expected.
TEST_F(RoutineTest, WaitForSecondsResumesInTheFirstFrameAtOrAfterTheTime) {
    struct Case {
        float dt;
        float seconds;
        int expectedFrame;
    };
    const Case cases[] = {
        {0.1f, 0.3f, 3},       // exactly on a frame boundary, despite float sums
        {1.0f / 60, 0.5f, 30}, // 30 frames of 1/60 s
        {0.25f, 0.3f, 2},      // between frames: the first one after
        {0.1f, 0.0f, 1},       // zero still waits for the next frame
        {0.1f, -1.0f, 1},      // as does a negative time
        {0.0f, 0.0f, 1},       // frames without time still count as frames
    };
    for (const Case& c : cases) {
        // The expected frames are absolute, so every case has to begin again from frame 0.
        SceneManager::Reset();
        // -1 means not resumed yet; it also keeps the stepping loop below going.
        int resumedAt = -1;
        auto body = [&]() -> Routine {
            co_await WaitForSeconds(c.seconds);
            resumedAt = Frame();
        };
        runner.StartRoutine(body());
        // The bound of 100 makes a wait that fails to end show up as -1 in the check instead of
        // hanging the test.
        for (int i = 0; i < 100 && resumedAt < 0; ++i)
            Step(c.dt);
        EXPECT_EQ(resumedAt, c.expectedFrame) << "dt " << c.dt << " wait " << c.seconds;
    }
}

TEST_F(RoutineTest, WaitsStartedMidFrameCountFromThatFrame) {
    auto waitTwoFrames = [&]() -> Routine {
        co_await WaitForSeconds(0.2f);
        Mark("timed");
    };
    auto nextFrame = [&]() -> Routine {
        co_await NextFrame();
        Mark("next");
        co_await NextFrame();
        Mark("next");
    };
    // Started in frame 1's Update phase, before that frame's routine pass: neither wait may
    // resume in frame 1.
    auto system = FrameLoop::Main().AddSystem(FramePhase::Update, [&] {
        // The system runs in all four frames; this guard starts the routines just once.
        if (Frame() == 1) {
            runner.StartRoutine(waitTwoFrames());
            runner.StartRoutine(nextFrame());
        }
    });
    Run(4, 0.1f);
    // The system's lambda refers to locals of this test, so it must leave the shared loop before
    // they go out of scope.
    FrameLoop::Main().RemoveSystem(system);
    // The timed wait begins at 0.1 s and is due at 0.3 s, which is frame 3. There it comes before
    // the second "next" because its wait began in frame 1 and the other's only in frame 2.
    EXPECT_EQ(log, (Strings{"next@2", "timed@3", "next@3"}));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterRenderingOfTheSameFrame) {
    auto body = [&]() -> Routine {
        // Moves the routine into frame 1's routine pass, so that the render mark can fall between
        // its first two marks.
        co_await NextFrame();
        Mark("routines");
        co_await EndOfFrame();
        Mark("end");
        co_await EndOfFrame(); // asked during the end-of-frame pass: the end of the next frame
        Mark("end");
    };
    auto render = FrameLoop::Main().AddSystem(FramePhase::Render, [&] { Mark("render"); });
    runner.StartRoutine(body());
    Run(2);
    FrameLoop::Main().RemoveSystem(render);
    EXPECT_EQ(log, (Strings{"routines@1", "render@1", "end@1", "render@2", "end@2"}));
}

// The outer routine goes on in the same frame its inner one ends, without losing a frame per
// nesting level. inner(2) begins in frame 0, resumes in frames 1 and 2, and "after2" follows in
// frame 2; the third frame shows that nothing runs twice.
TEST_F(RoutineTest, AwaitingAnInnerRoutineContinuesTheFrameItEnds) {
    auto inner = [&](int frames) -> Routine {
        for (int i = 0; i < frames; ++i)
            co_await NextFrame();
        Mark("inner" + std::to_string(frames));
    };
    auto outer = [&]() -> Routine {
        co_await inner(0); // ends inside its start: no wait at all
        Mark("after0");
        co_await inner(2);
        Mark("after2");
    };
    runner.StartRoutine(outer());
    EXPECT_EQ(log, (Strings{"inner0@0", "after0@0"}));
    Run(3);
    EXPECT_EQ(log, (Strings{"inner0@0", "after0@0", "inner2@2", "after2@2"}));
    EXPECT_EQ(runner.RoutineCount(), 0u);
}

TEST_F(RoutineTest, StoppingMidWaitDestroysLocalsAndAlsoStopsAnAwaitedInnerRoutine) {
    int live = 0;
    auto inner = [&]() -> Routine {
        Sentinel s(live);
        co_await WaitForSeconds(10);
        Mark("inner finished");
    };
    auto outer = [&]() -> Routine {
        Sentinel s(live);
        co_await inner();
        Mark("outer finished");
    };
    RoutineHandle handle = runner.StartRoutine(outer());
    // Both bodies have run up to their waits inside StartRoutine, and the awaited inner routine
    // counts as a routine of the same runner, hence 2 here and below.
    EXPECT_EQ(live, 2);
    EXPECT_EQ(runner.RoutineCount(), 2u);
    Step();
    runner.StopRoutine(handle);
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(runner.RoutineCount(), 0u);
    // Five frames of 10 s go well past the inner wait of 10 s, so a wait left behind would show up
    // in the log.
    Run(5, 10);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(RoutineScheduler::Instance().WaitingCount(), 0u);
    runner.StopRoutine(handle); // ended: ignored
}

// A stopped target releases its waiter just as a finished one does. The stop falls between frames
// 1 and 2, and the waiter resumes from frame 2's pass, not from within Stop.
TEST_F(RoutineTest, AWaiterOfAStoppedRoutineGoesOnInTheNextPass) {
    auto sleeper = [&]() -> Routine { co_await WaitForSeconds(100); };
    RoutineHandle target = runner.StartRoutine(sleeper());
    auto waiter = [&]() -> Routine {
        co_await target;
        Mark("woke");
    };
    runner.StartRoutine(waiter());
    Step();
    target.Stop();
    EXPECT_TRUE(log.empty()); // not from inside the stop call
    Step();
    EXPECT_EQ(log, (Strings{"woke@2"}));
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrDestroyItsRunner) {
    // Assigned only when StartRoutine returns, so the routine may use it only after its first
    // wait.
    RoutineHandle self;
    int live = 0;
    auto stopsItself = [&]() -> Routine {
        Sentinel s(live);
        co_await NextFrame();
        // The coroutine is executing here, so its frame cannot be destroyed yet; the stop takes
        // effect at the next co_await, where the locals go too.
        self.Stop();
        Mark("goes on until its next wait");
        co_await NextFrame();
        Mark("never");
    };
    self = runner.StartRoutine(stopsItself());
    Run(3);
    EXPECT_EQ(log, (Strings{"goes on until its next wait@1"}));
    EXPECT_EQ(live, 0);

    auto owned = std::make_unique<RoutineRunner>();
    auto destroysRunner = [&]() -> Routine {
        Sentinel s(live);
        co_await NextFrame();
        // Destroys the runner from inside one of its own routines. The running body must survive
        // until its next wait, just as with a stop of itself.
        owned.reset();
        Mark("runner gone");
        co_await NextFrame();
        Mark("never");
    };
    owned->StartRoutine(destroysRunner());
    Run(3);
    // Three frames have already passed when this routine starts, so its first resumption is in
    // frame 4.
    EXPECT_EQ(log.back(), "runner gone@4");
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, DestroyingTheRunnerStopsEveryRoutineWithoutLeaks) {
    int live = 0;
    auto body = [&]() -> Routine {
        Sentinel s(live);
        co_await WaitForSeconds(1);
        co_await EndOfFrame();
    };
    {
        RoutineRunner local;
        for (int i = 0; i < 10; ++i)
            local.StartRoutine(body());
        EXPECT_EQ(live, 10);
    }
    EXPECT_EQ(live, 0);
    // One more pass after the runner is gone, so that a stale entry for a destroyed routine would
    // be met here.
    Step();
    EXPECT_EQ(RoutineScheduler::Instance().WaitingCount(), 0u);
}

TEST_F(RoutineTest, RoutinesResumeInTheOrderTheirWaitsBegan) {
    // The name is taken by value and so is copied into the coroutine frame; a reference would
    // dangle after the first wait, when the caller's temporary string is gone.
    auto body = [&](std::string name) -> Routine {
        co_await NextFrame();
        Mark(name);
        co_await NextFrame();
        Mark(name);
    };
    runner.StartRoutine(body("a"));
    runner.StartRoutine(body("b"));
    runner.StartRoutine(body("c"));
    Run(2);
    // Each routine begins its second wait as it is resumed in frame 1, so the order a, b, c
    // carries over to frame 2.
    EXPECT_EQ(log, (Strings{"a@1", "b@1", "c@1", "a@2", "b@2", "c@2"}));
}

// Callbacks on Completed run inside Complete, while a routine awaiting the operation resumes only
// in the next pass. Completing twice counts once.
TEST_F(RoutineTest, AsyncOperationWakesWaitersInTheNextPass) {
    AsyncOperation operation;
    auto body = [&]() -> Routine {
        co_await operation;
        Mark("done");
    };
    runner.StartRoutine(body());
    int completed = 0;
    const auto connection = operation.Completed().Add([&] { ++completed; });
    Step();
    operation.Complete();
    operation.Complete();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(log.empty());
    Step();
    EXPECT_EQ(log, (Strings{"done@2"}));
    EXPECT_FLOAT_EQ(operation.Progress(), 1.0f);
}

TEST_F(RoutineTest, ExceptionsEndTheRoutineAndReachWhoeverResumedIt) {
    // The unreachable co_return keeps this a coroutine. Without it the exception would come from
    // calling the lambda, and the check would pass without StartRoutine running anything.
    auto failsAtOnce = [&]() -> Routine {
        throw std::runtime_error("at once");
        co_return;
    };
    EXPECT_THROW(runner.StartRoutine(failsAtOnce()), std::runtime_error);
    auto failsLater = [&]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("later");
    };
    runner.StartRoutine(failsLater());
    EXPECT_THROW(Step(), std::runtime_error);
    // Both failed routines are off the runner's books, the one that threw during its start as well
    // as the one that threw from a pass.
    EXPECT_EQ(runner.RoutineCount(), 0u);
    Step(); // the loop goes on afterwards
    EXPECT_THROW(runner.StartRoutine(Routine()), std::invalid_argument);
}

TEST_F(RoutineTest, StoppingAnotherRunnersRoutineThrows) {
    RoutineRunner other;
    auto body = [&]() -> Routine { co_await NextFrame(); };
    RoutineHandle handle = other.StartRoutine(body());
    EXPECT_THROW(runner.StopRoutine(handle), std::invalid_argument);
    runner.StopRoutine(RoutineHandle()); // empty: ignored
    // The refused stop must leave the other runner's routine untouched.
    EXPECT_TRUE(handle.IsRunning());
}

TEST_F(RoutineTest, RoutinesMayDestroyTheirOwnObjectAndStartOrStopOthersDuringThePass) {
    // An empty component, used because components can start routines of their own, which end with
    // their object.
    struct Owner : Component {};
    int live = 0;
    Owner& doomed = SceneObject::Create("doomed").AddComponent<Owner>();
    Owner& survivor = SceneObject::Create("survivor").AddComponent<Owner>();
    RoutineHandle victim;
    auto late = [&]() -> Routine {
        Mark("late started");
        co_await NextFrame();
        Mark("late resumed");
    };
    // Changes the set of routines while the pass is going through it. It began waiting before the
    // victim, so in frame 1 it resumes first and can still stop the victim in time.
    auto destroyer = [&]() -> Routine {
        Sentinel s(live);
        co_await NextFrame();
        doomed.GameObject().Destroy();
        victim.Stop();                 // waits later in this same pass: must not resume
        survivor.StartRoutine(late()); // begins waiting now: not resumed by this pass
        Mark("destroyer goes on");
        co_await NextFrame();
        Mark("never");
    };
    auto victimBody = [&]() -> Routine {
        Sentinel s(live);
        co_await NextFrame();
        Mark("never");
    };
    doomed.StartRoutine(destroyer());
    victim = survivor.StartRoutine(victimBody());
    Run(3);
    // "late started" comes first because StartRoutine runs the new routine up to its first wait
    // before the destroyer goes on.
    EXPECT_EQ(log, (Strings{"late started@1", "destroyer goes on@1", "late resumed@2"}));
    EXPECT_EQ(live, 0);
    EXPECT_EQ(survivor.RoutineCount(), 0u);
    EXPECT_EQ(RoutineScheduler::Instance().WaitingCount(), 0u);
}

// Both waiters are released when the target ends in frame 1. The first throws out of Step before
// the second has run, and the second must be kept for frame 2 rather than lost.
TEST_F(RoutineTest, AFailingWaiterDoesNotStrandTheOtherWaiters) {
    auto target = [&]() -> Routine { co_await NextFrame(); };
    RoutineHandle handle = runner.StartRoutine(target());
    auto failing = [&]() -> Routine {
        co_await handle;
        throw std::runtime_error("waiter failed");
    };
    auto patient = [&]() -> Routine {
        co_await handle;
        Mark("patient");
    };
    runner.StartRoutine(failing());
    runner.StartRoutine(patient());
    EXPECT_THROW(Step(), std::runtime_error);
    Step();
    EXPECT_EQ(log, (Strings{"patient@2"}));
    EXPECT_EQ(runner.RoutineCount(), 0u);
}
