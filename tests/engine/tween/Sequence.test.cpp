/*
 * Tests how sequences lay tweens, intervals and callbacks on a timeline and play them. A test
 * builds a sequence through the manager, advances time with Step, and compares box values and a
 * text log with what the timeline predicts at that moment. The cases go from plain placement to
 * loops, delays and nesting, then to completing, killing and refused calls. Most step sizes are
 * chosen to land exactly on, or halfway between, events on the timeline.
 */
#include "TweenTestSupport.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace Loom {
namespace {

using TweenTest::Box;
using TweenTest::TweenFixture;

class SequenceFixture : public TweenFixture {
protected:
    // A pulse: down to `low` over `half`, then back to 1 over `half`.
    Sequence Pulse(Box& b, float low, float half) {
        // Set before anything plays, because a tween takes its start value when it begins. The
        // second tween therefore starts from `low`, where the first one ended.
        b.value = 1.0f;
        return manager.CreateSequence().Append(Linear(b, low, half)).Append(Linear(b, 1.0f, half));
    }
    std::string log;
};

TEST_F(SequenceFixture, AppendedTweensPlayInTurnEachStartingFromWhereTheLastLeftOff) {
    int done = 0;
    Sequence pulse = Pulse(box, 0.5f, 1.0f).OnComplete([&] { ++done; });
    EXPECT_FLOAT_EQ(pulse.Duration(), 2.0f);
    // At 0.5 s the value is halfway from 1 down to 0.5; at 1.5 s it is halfway back up, which
    // gives 0.75 again.
    Step(0.5f);
    EXPECT_FLOAT_EQ(box.value, 0.75f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(box.value, 0.75f); // second half, on its way back up
    Step(0.5f);
    EXPECT_EQ(box.value, 1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(pulse.IsActive());
}

TEST_F(SequenceFixture, InsertPlacesTweensAndCallbacksAtTimes) {
    // A teleport: shrink over h - 0.01, jump when the shrink ends, grow from h + 0.01 to 2h.
    const float h = 0.15f;
    Box scale, position;
    scale.value = 1.0f;
    Sequence teleport = manager.CreateSequence()
                            .Append(Linear(scale, 0.0f, h - 0.01f).OnComplete([&] {
                                // A child's own OnComplete runs when that child ends, at 0.14 s
                                // here, while the sequence plays on.
                                position.value = 5.0f;
                                log += "jump ";
                            }))
                            .Insert(h + 0.01f, Linear(scale, 1.0f, h - 0.01f))
                            .InsertCallback(0.0f, [&] { log += "start "; })
                            .InsertCallback(0.2f, [&] { log += "0.2 "; })
                            .OnComplete([&] { log += "done"; });
    // The growth starts at 0.15 + 0.01 = 0.16 s and lasts 0.14 s, so the timeline ends at 0.30 s.
    EXPECT_FLOAT_EQ(teleport.Duration(), 0.3f);
    Step(0.01f);
    EXPECT_EQ(log, "start ");
    Step(0.01f, 13); // 0.14 s
    EXPECT_NEAR(scale.value, 0.0f, 1e-5f);
    EXPECT_EQ(position.value, 5.0f);
    EXPECT_EQ(log, "start jump ");
    Step(0.01f, 2); // 0.16 s: the growth starts from the shrunk scale
    EXPECT_NEAR(scale.value, 0.0f, 1e-5f);
    // 0.07 s into a growth of 0.14 s, hence half size. The same step passes 0.2 s and runs that
    // callback.
    Step(0.07f); // 0.23 s
    EXPECT_NEAR(scale.value, 0.5f, 1e-4f);
    EXPECT_EQ(log, "start jump 0.2 ");
    Step(0.07f);
    EXPECT_EQ(scale.value, 1.0f);
    EXPECT_EQ(log, "start jump 0.2 done");
}

TEST_F(SequenceFixture, JoinAndAppendIntervalAndCallbacksLayOutTheTimeline) {
    Box a, b;
    // The callback sits at 0.5 s. Join starts its tween there too, so a runs from 0.5 to 1.5 s.
    // The next Append begins at 1.5 s, and its delay moves b to 2.0 to 3.0 s, where the last
    // callback also lies.
    Sequence s = manager.CreateSequence()
                     .AppendInterval(0.5f)
                     .AppendCallback([&] { log += "a"; })
                     .Join(Linear(a, 1.0f, 1.0f))
                     .Append(Linear(b, 1.0f, 1.0f).SetDelay(0.5f))
                     .AppendCallback([&] { log += "b"; });
    EXPECT_FLOAT_EQ(s.Duration(), 3.0f);
    Step(0.75f);
    EXPECT_EQ(log, "a");
    EXPECT_FLOAT_EQ(a.value, 0.25f);
    Step(1.5f); // 2.25 s: a done at 1.5, b started at 2.0 after its delay
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_FLOAT_EQ(b.value, 0.25f);
    Step(0.75f);
    EXPECT_EQ(log, "ab");
}

TEST_F(SequenceFixture, RepeatingForeverRewindsEachLoopWithoutDrift) {
    // An outline pulse: 1 -> 0.75 -> 1 over 1.3 s, forever.
    Sequence pulse = Pulse(box, 0.75f, 0.65f).SetLoops(-1);
    // A quarter of the 1.3 s loop, so halfway through the way down: 1 - 0.25 / 2 = 0.875.
    Step(0.325f);
    const float quarter = box.value;
    EXPECT_FLOAT_EQ(quarter, 0.875f);
    for (int loop = 1; loop <= 10; ++loop) {
        // One whole loop per step must return to the same phase; an error that grew with each loop
        // would soon exceed the tolerance.
        Step(1.3f);
        EXPECT_NEAR(box.value, quarter, 1e-4f) << "loop " << loop;
    }
    Step(0.325f);
    EXPECT_NEAR(box.value, 0.75f, 1e-4f);
    // With endless loops the sequence does not finish by itself, so it has to be killed before the
    // active count can drop to zero.
    pulse.Kill();
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(SequenceFixture, BackAndForthPlaysTheTimelineBackwardsWithItsCallbacks) {
    Box a, b;
    // The returned handle is dropped; the manager keeps the sequence playing. One pass lasts 2 s,
    // with the callback at 1 s, and the second pass runs from 2 to 4 s with the playhead going
    // from 2 back to 0.
    manager.CreateSequence()
        .Append(Linear(a, 1.0f, 1.0f))
        .AppendCallback([&] { log += "|"; })
        .Append(Linear(b, 1.0f, 1.0f))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { log += "done"; });
    Step(1.5f);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    Step(0.5f);
    EXPECT_EQ(b.value, 1.0f);
    EXPECT_EQ(log, "|");
    Step(0.5f); // 0.5 s into the backward loop: b going back down
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    // 3.5 s in total, so the playhead is back at 0.5. It passed the callback at 1 on the way,
    // which adds the second bar to the log.
    Step(1.0f);
    EXPECT_EQ(b.value, 0.0f);
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    Step(0.5f);
    EXPECT_EQ(a.value, 0.0f);
    EXPECT_EQ(log, "||done");
}

// The start value is read at the instant the delay ends, also when a step lands exactly on it: a
// change made before that step is the start, a change made just after it is overwritten.
TEST_F(SequenceFixture, TheStartValueIsReadWhenTheDelayEnds) {
    struct Case {
        const char* name;
        std::function<Tween(Box&)> make;
    };
    // Five ways of holding a tween back for half a second; all must read the start value at the
    // same instant.
    const Case cases[] = {
        {"delayed tween", [&](Box& b) { return Linear(b, 10.0f, 1.0f).SetDelay(0.5f); }},
        {"tween inserted at 0.5",
         [&](Box& b) { return manager.CreateSequence().Insert(0.5f, Linear(b, 10.0f, 1.0f)); }},
        {"after an interval",
         [&](Box& b) { return manager.CreateSequence().AppendInterval(0.5f).Append(Linear(b, 10.0f, 1.0f)); }},
        {"delay inside the sequence",
         [&](Box& b) { return manager.CreateSequence().Append(Linear(b, 10.0f, 1.0f).SetDelay(0.5f)); }},
        {"delayed sequence",
         [&](Box& b) { return manager.CreateSequence().Append(Linear(b, 10.0f, 1.0f)).SetDelay(0.5f); }},
    };
    for (const Case& c : cases) {
        Box b;
        Tween tween = c.make(b);
        Step(0.25f);
        EXPECT_EQ(b.value, 0.0f) << c.name;
        b.value = 2.0f;
        Step(0.25f); // exactly the end of the delay
        EXPECT_EQ(b.value, 2.0f) << c.name;
        // Too late to count as the start: the tween already took 2 in the step before, so the next
        // step writes 4 over this.
        b.value = 6.0f;
        Step(0.25f);
        EXPECT_EQ(b.value, 4.0f) << c.name; // 2 + (10 - 2) / 4
        // The box is destroyed at the end of this pass, so its tween must not be left running.
        tween.Kill();
    }
}

// A callback runs once in the step that lands exactly on its time, and once more in each later
// loop: a restart runs the callbacks at 0 when the next loop begins (after the boundary, which
// belongs to the loop it ends), a back-and-forth loop runs them when its playhead passes back.
TEST_F(SequenceFixture, CallbacksRunOnceInTheStepThatLandsOnTheirTime) {
    struct Case {
        float at, delay;
        int loops;
        LoopType type;
        const char* log;
    };
    // Steps last 0.25 s, so "c2" means the callback ran at 0.5 s. With two restarting loops, a
    // callback at 0 runs in step 1 and again in step 5, since step 4 still belongs to the first
    // loop. Going back and forth, it runs again in step 8, when the playhead returns to 0. A
    // callback at the turning point, 1.0, runs only once, in step 4.
    const Case cases[] = {
        {0.0f, 0.0f, 1, LoopType::Restart, "c1 done4"},    {0.5f, 0.0f, 1, LoopType::Restart, "c2 done4"},
        {1.0f, 0.0f, 1, LoopType::Restart, "c4 done4"},    {0.0f, 0.5f, 1, LoopType::Restart, "c2 done6"},
        {0.5f, 0.5f, 1, LoopType::Restart, "c4 done6"},    {0.0f, 0.0f, 2, LoopType::Restart, "c1 c5 done8"},
        {0.5f, 0.0f, 2, LoopType::Restart, "c2 c6 done8"}, {1.0f, 0.0f, 2, LoopType::Restart, "c4 c8 done8"},
        {0.0f, 0.0f, 2, LoopType::Yoyo, "c1 c8 done8"},    {0.5f, 0.0f, 2, LoopType::Yoyo, "c2 c6 done8"},
        {1.0f, 0.0f, 2, LoopType::Yoyo, "c4 done8"},       {0.5f, 0.0f, 3, LoopType::Yoyo, "c2 c6 c10 done12"},
    };
    for (const Case& c : cases) {
        std::string got;
        int step = 0;
        Box b;
        manager.CreateSequence()
            .Insert(0.0f, Linear(b, 1.0f, 1.0f))
            .InsertCallback(c.at, [&] { got += "c" + std::to_string(step) + " "; })
            .SetDelay(c.delay)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { got += "done" + std::to_string(step); });
        // Uses the outer `step`, which the callbacks capture by reference. The longest case ends
        // at step 12, so the remaining steps would expose a callback that runs again after
        // completion.
        for (step = 1; step <= 16; ++step)
            manager.Update(0.25f);
        EXPECT_EQ(got, c.log) << "callback at " << c.at << ", delay " << c.delay << ", " << c.loops << " loops";
    }
}

TEST_F(SequenceFixture, NestedSequencesPlayInsideTheirParent) {
    Box a, b;
    // The inner sequence fills the first second of its parent and b the next one, so a parent loop
    // lasts 2 s and both loops end at 4 s.
    Sequence inner = manager.CreateSequence().Append(Linear(a, 1.0f, 1.0f)).AppendCallback([&] { log += "inner"; });
    manager.CreateSequence().Append(inner).Append(Linear(b, 1.0f, 1.0f)).SetLoops(2);
    Step(1.5f);
    EXPECT_EQ(log, "inner");
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    Step(0.75f); // 0.25 s into the second loop: everything rewound and replaying
    EXPECT_FLOAT_EQ(a.value, 0.25f);
    EXPECT_EQ(b.value, 0.0f);
    Step(1.75f);
    EXPECT_EQ(log, "innerinner");
    EXPECT_EQ(b.value, 1.0f);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(SequenceFixture, CompletingASequenceRunsEverythingToItsEnd) {
    Box a, b;
    int bDone = 0;
    Sequence s = manager.CreateSequence()
                     .Append(Linear(a, 1.0f, 1.0f))
                     .AppendCallback([&] { log += "mid "; })
                     .Append(Linear(b, 2.0f, 1.0f).OnComplete([&] { ++bDone; }))
                     .OnComplete([&] { log += "done"; });
    Step(0.5f);
    // Jumps from 0.5 s to the end. The callback and the tween not yet reached still run, in
    // timeline order and before the sequence's own OnComplete.
    s.Complete();
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(b.value, 2.0f);
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(log, "mid done");
}

TEST_F(SequenceFixture, KillingANestedTargetLeavesTheRestOfTheSequencePlaying) {
    Box dying, other;
    Sequence s = manager.CreateSequence().Append(Linear(dying, 1.0f, 1.0f)).Join(Linear(other, 1.0f, 1.0f));
    Step(0.25f);
    EXPECT_TRUE(manager.IsTweening(&dying));
    // Finds the tween inside the sequence by its target. The count is 1 because the parent is not
    // killed with it.
    EXPECT_EQ(manager.Kill(&dying), 1);
    dying.value = -1.0f; // nothing writes to it any more
    Step(0.5f);
    EXPECT_EQ(dying.value, -1.0f);
    EXPECT_FLOAT_EQ(other.value, 0.75f);
    EXPECT_TRUE(s.IsActive());
    Step(0.25f);
    EXPECT_FALSE(s.IsActive());
    // A finished sequence refuses further changes with an exception.
    EXPECT_THROW(s.SetTarget(nullptr), std::logic_error);
}

TEST_F(SequenceFixture, KillingTheSequenceFromItsOwnCallbackStopsIt) {
    Box a, b;
    // Declared before it is assigned because the callback captures it by reference; by the time
    // the callback runs, it holds the finished sequence.
    Sequence s;
    s = manager.CreateSequence()
            .Append(Linear(a, 1.0f, 1.0f))
            .AppendCallback([&] { s.Kill(); })
            .Append(Linear(b, 1.0f, 1.0f))
            .OnComplete([&] { log += "done"; });
    // Without the kill at 1.0 s this single step would carry b to 0.5. The kill takes effect
    // within the step, and it does not count as completion, so OnComplete stays silent.
    Step(1.5f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(b.value, 0.0f);
    EXPECT_EQ(log, "");
    Step(1.0f);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(SequenceFixture, DelayedCallsRunOnceAfterTheirDelayUnlessKilled) {
    int calls = 0;
    manager.DelayedCall(0.5f, [&] { ++calls; });
    // The target is what lets Kill(&box) find this call. If it were not cancelled, the total would
    // be 11 instead of 1.
    Tween cancelled = manager.DelayedCall(0.5f, [&] { calls += 10; }).SetTarget(&box);
    Step(0.25f);
    manager.Kill(&box);
    EXPECT_EQ(calls, 0);
    Step(0.25f);
    EXPECT_EQ(calls, 1);
    Step(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(cancelled.IsActive());
    EXPECT_THROW(manager.DelayedCall(-1.0f, [] {}), std::invalid_argument);
}

TEST_F(SequenceFixture, BuildingMistakesAreRefused) {
    Box a;
    Tween playing = Linear(a, 1.0f, 1.0f);
    // One step is enough for the tween to count as playing, after which it can no longer be put
    // into a sequence.
    Step(0.1f);
    Sequence s = manager.CreateSequence();
    EXPECT_THROW(s.Append(playing), std::logic_error);
    // A child that loops forever has no end, so nothing could be placed after it.
    EXPECT_THROW(s.Append(Linear(a, 1.0f, 1.0f).SetLoops(-1)), std::invalid_argument);
    EXPECT_THROW(s.Append(s), std::logic_error);
    Sequence outer = manager.CreateSequence().Append(s);
    // Refused because s is already inside outer, and the two would contain each other.
    EXPECT_THROW(s.Append(outer), std::logic_error);
    Tween nested = Linear(a, 0.0f, 1.0f);
    // A nested sequence can still take children as long as its parent has not begun to play.
    s.Append(nested);
    // A tween can have only one parent, and its delay is fixed once it is nested, as the next
    // check shows.
    EXPECT_THROW(outer.Append(nested), std::logic_error);
    EXPECT_THROW(nested.SetDelay(1.0f), std::logic_error);
    EXPECT_THROW(Tween(s).SetEase(Ease::InSine), std::logic_error);
    EXPECT_THROW(s.Insert(-1.0f, Linear(a, 1.0f, 1.0f)), std::invalid_argument);
    TweenManager elsewhere;
    // A tween made by one manager cannot join a sequence that belongs to another.
    EXPECT_THROW(s.Append(elsewhere.To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f)), std::logic_error);
    // Starts outer, after which its timeline can no longer be extended.
    Step(0.1f);
    EXPECT_THROW(outer.AppendInterval(1.0f), std::logic_error);
}

} // namespace
} // namespace Loom
