/*
 * Checks how a frame loop runs its systems: the order of phases, the clock, changes made while a
 * phase runs, and the calls it refuses. Each test makes a loop of its own and adds systems that
 * write what they see into local variables. Stepping the loop then fills these, and they are
 * compared afterwards, so the tests share no state.
 */
#include "engine/app/FrameLoop.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Loom;

TEST(FrameLoop, RunsPhasesInFixedOrderWhateverTheOrderOfAdding) {
    FrameLoop loop;
    std::vector<std::string> seen;
    // Added from last phase to first, so running in order of adding would give the reverse of the
    // expected list.
    for (int phase = FramePhaseCount - 1; phase >= 0; --phase) {
        const auto p = static_cast<FramePhase>(phase);
        loop.AddSystem(p, [&seen, p] { seen.push_back(ToString(p)); });
    }
    // A second system in a phase already taken: within one phase the order of adding decides, so
    // Update2 follows Update.
    loop.AddSystem(FramePhase::Update, [&] { seen.push_back("Update2"); });
    loop.Step(0.1f);
    EXPECT_EQ(seen, (std::vector<std::string>{"Input", "Update", "Update2", "Routines", "Tweens", "LateUpdate",
                                              "Render", "EndOfFrame"}));
}

TEST(FrameLoop, ClockCountsFramesAndSumsDeltas) {
    FrameLoop loop;
    EXPECT_EQ(loop.FrameCount(), 0);
    int seenFrame = -1;
    double seenTime = -1;
    // Overwritten each frame, so the values left are the third frame's. Count 3 and time 0.75 show
    // that the clock moves on before the systems run.
    loop.AddSystem(FramePhase::Update, [&] {
        seenFrame = loop.FrameCount();
        seenTime = loop.GameTime();
        EXPECT_TRUE(loop.IsInFrame());
        EXPECT_EQ(loop.CurrentPhase(), FramePhase::Update);
    });
    loop.Run(3, 0.25f);
    EXPECT_EQ(seenFrame, 3);
    EXPECT_DOUBLE_EQ(seenTime, 0.75);
    EXPECT_FLOAT_EQ(loop.DeltaTime(), 0.25f);
    EXPECT_FALSE(loop.IsInFrame());

    loop.SetFixedDeltaTime(0.5f);
    // Without an argument the fixed delta is used: 0.75 + 0.5 = 1.25.
    loop.Step();
    EXPECT_DOUBLE_EQ(loop.GameTime(), 1.25);
    loop.ResetClock();
    EXPECT_EQ(loop.FrameCount(), 0);
    EXPECT_DOUBLE_EQ(loop.GameTime(), 0.0);
}

TEST(FrameLoop, SystemsAddedOrRemovedDuringAPhaseTakeEffectSafely) {
    FrameLoop loop;
    std::vector<std::string> seen;
    // Declared ahead of the systems because the first one captures both by reference, and victim
    // gets its handle only after that system is added.
    SystemHandle self, victim;
    self = loop.AddSystem(FramePhase::Update, [&] {
        seen.push_back("self");
        loop.RemoveSystem(self);   // removes itself while running
        loop.RemoveSystem(victim); // and a later one, which must not run
        loop.AddSystem(FramePhase::Update, [&] { seen.push_back("added"); });
    });
    victim = loop.AddSystem(FramePhase::Update, [&] { seen.push_back("victim"); });
    loop.AddSystem(FramePhase::Update, [&] { seen.push_back("last"); });
    loop.Step(0.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"self", "last"}));
    seen.clear();
    loop.Step(0.0f);
    // The system added in the last frame runs now, behind those that were there before it.
    EXPECT_EQ(seen, (std::vector<std::string>{"last", "added"}));
    // Its handle was used up in the first frame, so a second removal reports false instead of
    // throwing.
    EXPECT_FALSE(loop.RemoveSystem(self));
}

TEST(FrameLoop, PhaseEndedFiresAfterEveryPhase) {
    FrameLoop loop;
    std::vector<FramePhase> ended;
    const auto connection = loop.PhaseEnded.Add([&](FramePhase phase) { ended.push_back(phase); });
    loop.Step(0.0f);
    // One call per phase, also for phases with no systems, as this loop has none.
    ASSERT_EQ(ended.size(), static_cast<std::size_t>(FramePhaseCount));
    EXPECT_EQ(ended.front(), FramePhase::Input);
    EXPECT_EQ(ended.back(), FramePhase::EndOfFrame);
}

TEST(FrameLoop, RejectsBadArgumentsAndNestedFrames) {
    FrameLoop loop;
    EXPECT_THROW(loop.Step(-1.0f), std::invalid_argument);
    EXPECT_THROW(loop.AddSystem(FramePhase::Update, nullptr), std::invalid_argument);
    EXPECT_THROW(loop.SetFixedDeltaTime(-0.1f), std::invalid_argument);
    // The inner Step throws inside a running system, and the error must come out of the outer
    // Step.
    loop.AddSystem(FramePhase::Update, [&] { loop.Step(0.1f); });
    EXPECT_THROW(loop.Step(0.1f), std::logic_error);
    EXPECT_FALSE(loop.IsInFrame()); // the failed frame did not leave the loop stuck
}
