/*
 * Plays tweens against a private manager whose clock moves only when a test updates it, then
 * checks the values written, the callbacks run and the state of the handles. A tween is started
 * through the manager, configured through the handle it returns, and advanced by later updates or
 * ended early by Kill or Complete. Getters, setters and callbacks hold references to test locals,
 * so a tween must not be updated after its locals are gone. Most cases use linear easing, so the
 * expected value is the start plus the elapsed share of the distance.
 */
#include "TweenTestSupport.h"
#include "tests/support/CountingAllocator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Loom {
namespace {

using TweenTest::Box;
using TweenTest::TweenFixture;

// The steps are binary fractions that add up to exactly 1 s, so the end can be compared with
// EXPECT_EQ. The halfway values are shares of 8: 0.25 s gives 2 and 0.75 s gives 6.
TEST_F(TweenFixture, ValueMovesWithTheEaseAndCompletesExactlyAtItsDuration) {
    int completed = 0;
    Tween tween = Linear(box, 8.0f, 1.0f).OnComplete([&] { ++completed; });
    EXPECT_EQ(box.value, 0.0f); // nothing happens before the first update
    Step(0.25f);
    EXPECT_FLOAT_EQ(box.value, 2.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(box.value, 6.0f);
    EXPECT_TRUE(tween.IsActive());
    Step(0.25f);
    EXPECT_EQ(box.value, 8.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
    // An update after the end must not run the callback a second time, and the ended tween must no
    // longer count as active.
    Step(1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

// At half time the default ease gives 1 - 0.5 * 0.5 = 0.75. OutBack with overshoot 2 gives 1 + 3 *
// (-0.5)^3 + 2 * (-0.5)^2 = 1 - 0.375 + 0.5 = 1.125, past the end value.
TEST_F(TweenFixture, DefaultEaseIsOutQuadAndBackCurvesOvershoot) {
    Box other;
    Value(box, 1.0f, 1.0f);
    Value(other, 1.0f, 1.0f).SetEase(Ease::OutBack, 2.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(box.value, 0.75f);
    EXPECT_FLOAT_EQ(other.value, 1.125f);
}

TEST_F(TweenFixture, FinishesInTheFrameItsDurationIsReachedDespiteFloatDeltas) {
    // Sixty-per-second float deltas do not add up exactly; a tween must not overrun by a frame.
    for (auto [duration, frames] : {std::pair{0.3f, 18}, {0.1f, 6}, {0.5f, 30}, {1.0f, 60}, {0.65f, 39}}) {
        Box b;
        Tween tween = Linear(b, 1.0f, duration);
        int frame = 0;
        // The limit of 100 frames turns a tween that never ends into a failed comparison instead
        // of a hanging test. The expected counts are duration times 60, such as 0.65 * 60 = 39.
        while (tween.IsActive() && frame < 100) {
            manager.Update(1.0f / 60.0f);
            ++frame;
        }
        EXPECT_EQ(frame, frames) << duration;
        EXPECT_EQ(b.value, 1.0f);
    }
}

TEST_F(TweenFixture, DelayWaitsAndTheStartValueIsReadWhenTheTweenStarts) {
    Linear(box, 10.0f, 1.0f).SetDelay(0.5f);
    Step(0.25f);
    EXPECT_EQ(box.value, 0.0f);
    box.value = 6.0f; // changed while waiting: the tween starts from here
    // This step is split: its first 0.25 s uses up the rest of the delay and only the other 0.25 s
    // moves the value, giving 6 + (10 - 6) * 0.25 = 7.
    Step(0.5f);       // 0.25 s into the tween
    EXPECT_FLOAT_EQ(box.value, 7.0f);
    Step(0.75f);
    EXPECT_EQ(box.value, 10.0f);
}

// With one-second loops the whole seconds pick the loop and the fraction the place in it. Yoyo
// runs every second loop backwards: at 7.25 s seven loops are done, the eighth runs back, and the
// value is 1 - 0.25 = 0.75. A count of -1 never completes.
TEST_F(TweenFixture, LoopsRestartOrGoBackAndForth) {
    struct Case {
        int loops;
        LoopType type;
        float at;
        float expected;
        bool active;
    };
    const Case cases[] = {
        {2, LoopType::Restart, 1.25f, 0.25f, true},  {2, LoopType::Restart, 2.0f, 1.0f, false},
        {2, LoopType::Yoyo, 1.25f, 0.75f, true},     {2, LoopType::Yoyo, 2.0f, 0.0f, false},
        {3, LoopType::Yoyo, 2.5f, 0.5f, true},       {3, LoopType::Yoyo, 3.0f, 1.0f, false},
        {-1, LoopType::Yoyo, 1.0f, 1.0f, true},      {-1, LoopType::Yoyo, 7.25f, 0.75f, true},
        {-1, LoopType::Restart, 100.5f, 0.5f, true},
    };
    for (const Case& c : cases) {
        Box b;
        int completed = 0;
        Tween tween = Linear(b, 1.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
        // Quarter-second updates run until the case's time is reached; the small margin keeps
        // rounding in the comparison from adding one more update.
        for (float t = 0.0f; t < c.at - 1e-4f; t += 0.25f)
            manager.Update(0.25f);
        EXPECT_NEAR(b.value, c.expected, 1e-4f) << c.loops << " loops at " << c.at;
        EXPECT_EQ(tween.IsActive(), c.active) << c.loops << " loops at " << c.at;
        EXPECT_EQ(completed, c.active ? 0 : 1);
        // Endless cases are still active here and refer to this iteration's box and counter, so
        // they must end before the next iteration updates the manager.
        tween.Kill();
    }
}

// Steps of exact binary lengths that land on the delay's end, on loop boundaries and on the end.
// The end of a loop belongs to that loop: a restart shows its end value there, not its start.
TEST_F(TweenFixture, StepsLandingOnTheDelaysEndAndOnLoopBoundariesShowThatInstant) {
    struct Case {
        float delay;
        int loops;
        LoopType type;
        float duration, step;
        int steps;
        const char* trace;
    };
    // A step longer than what is left carries over within one update: a 0.75 s step covers a 0.25
    // s delay and a 0.5 s tween, hence "1*" at once. Likewise a 1 s step plays both half-second
    // Yoyo loops and shows 0, the end of the way back.
    const Case cases[] = {
        {0.5f, 1, LoopType::Restart, 1.0f, 0.25f, 7, "0 0 0.25 0.5 0.75 1* 1"},
        {0.5f, 2, LoopType::Restart, 1.0f, 0.25f, 11, "0 0 0.25 0.5 0.75 1 0.25 0.5 0.75 1* 1"},
        {0.0f, 3, LoopType::Restart, 0.5f, 0.5f, 4, "1 1 1* 1"},
        {0.0f, 3, LoopType::Yoyo, 1.0f, 0.25f, 12, "0.25 0.5 0.75 1 0.75 0.5 0.25 0 0.25 0.5 0.75 1*"},
        {0.25f, -1, LoopType::Restart, 0.5f, 0.25f, 6, "0 0.5 1 0.5 1 0.5"},
        {0.5f, 1, LoopType::Restart, 0.0f, 0.25f, 3, "0 1* 1"},
        {0.25f, 1, LoopType::Restart, 0.5f, 0.75f, 2, "1* 1"},
        {0.0f, 2, LoopType::Yoyo, 0.5f, 1.0f, 2, "0* 0"},
    };
    for (const Case& c : cases) {
        // Trace prints the fixture's box and the tween reads its start from it, so the value left
        // by the previous case has to be cleared first.
        box.value = 0.0f;
        Tween tween = Linear(box, 1.0f, c.duration).SetDelay(c.delay).SetLoops(c.loops, c.type);
        EXPECT_EQ(Trace(tween, c.step, c.steps), c.trace)
            << "delay " << c.delay << ", " << c.loops << " loops of " << c.duration << " s, steps of " << c.step;
        // The endless case would otherwise go on writing to the shared box during later cases.
        // Trace also leaves a completion callback referring to its own local, which a plain Kill
        // does not run.
        tween.Kill();
    }
}

// Halfway, each component is the mean of its own start and end: white's alpha goes from 1 to 0 and
// reads 0.5. Components with equal ends, such as blue and the position's y, stay put.
TEST_F(TweenFixture, VectorsAndColoursInterpolateComponentWise) {
    manager.To([&] { return box.size; }, [&](Vector2 v) { box.size = v; }, Vector2{4.0f, -2.0f}, 1.0f)
        .SetEase(Ease::Linear);
    manager.To([&] { return box.color; }, [&](Color c) { box.color = c; }, Color(0.0f, 0.5f, 1.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear);
    Vector3 position{1.0f, 1.0f, 1.0f};
    manager.To([&] { return position; }, [&](Vector3 v) { position = v; }, Vector3{3.0f, 1.0f, -1.0f}, 1.0f)
        .SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_EQ(box.size, (Vector2{2.0f, -1.0f}));
    EXPECT_EQ(box.color, Color(0.5f, 0.75f, 1.0f, 0.5f));
    EXPECT_EQ(position, (Vector3{2.0f, 1.0f, 0.0f}));
}

// The short way adds or removes a full turn so that the distance is at most 180 degrees: 350 to 10
// is -340, which becomes +20. The result is not wrapped back, so the tween ends at 370, and 0 to
// 270 ends at -90.
TEST_F(TweenFixture, AnglesTurnTheShortWayOnlyWhenAsked) {
    struct Case {
        float from, to;
        bool shortest;
        float halfway, end;
    };
    const Case cases[] = {
        {350.0f, 10.0f, true, 360.0f, 370.0f},     {350.0f, 10.0f, false, 180.0f, 10.0f},
        {90.0f, 0.0f, true, 45.0f, 0.0f},          {0.0f, 270.0f, true, -45.0f, -90.0f},
        {-170.0f, 170.0f, true, -180.0f, -190.0f},
    };
    for (const Case& c : cases) {
        float angle = c.from;
        manager.ToAngle([&] { return angle; }, [&](float a) { angle = a; }, c.to, 1.0f, c.shortest)
            .SetEase(Ease::Linear);
        Step(0.5f);
        EXPECT_NEAR(angle, c.halfway, 1e-3f) << c.from << " -> " << c.to;
        // The second half second also finishes the tween, so nothing writes to this iteration's
        // angle once it is gone.
        Step(0.5f);
        EXPECT_NEAR(angle, c.end, 1e-3f) << c.from << " -> " << c.to;
    }
}

TEST_F(TweenFixture, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    Box killed, completed, pulse, forever;
    int killedDone = 0, completedDone = 0, pulseDone = 0;
    Tween tk = Linear(killed, 1.0f, 2.0f).OnComplete([&] { ++killedDone; });
    Tween tc = Linear(completed, 1.0f, 2.0f).OnComplete([&] { ++completedDone; });
    // Back-and-forth loops, an even count of them, end where they began: a pulse completed early rests.
    Tween tp = Linear(pulse, 1.0f, 1.0f).SetLoops(4, LoopType::Yoyo).OnComplete([&] { ++pulseDone; });
    Tween tf = Linear(forever, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    // Five steps make 1.25 s: the two-second tweens are at 1.25 / 2 = 0.625, and both Yoyo tweens
    // are a quarter into their first backward loop.
    Step(0.25f, 5);
    // Kill without an argument leaves the value and skips the completion callback; Kill(true) and
    // Complete write the end value and run it.
    tk.Kill();
    tc.Kill(true);
    tp.Complete();
    tf.Complete();
    EXPECT_FLOAT_EQ(killed.value, 0.625f);
    EXPECT_EQ(killedDone, 0);
    EXPECT_EQ(completed.value, 1.0f);
    EXPECT_EQ(completedDone, 1);
    EXPECT_EQ(pulse.value, 0.0f);
    EXPECT_EQ(pulseDone, 1);
    EXPECT_EQ(forever.value, 0.0f); // the end of the backward loop it was in
    for (Tween t : {tk, tc, tp, tf})
        EXPECT_FALSE(t.IsActive());
    Step(1.0f);
    EXPECT_FLOAT_EQ(killed.value, 0.625f);
    tk.Kill(true); // an ended handle is ignored
    EXPECT_EQ(killedDone, 0);
}

// The start value has not been read yet when Complete is called, so completion has to work from
// the end value alone and skip the four seconds of delay that remain.
TEST_F(TweenFixture, CompletingBeforeTheDelayEndsStillLandsOnTheEndValue) {
    int done = 0;
    Tween tween = Value(box, 3.0f, 1.0f).SetDelay(5.0f).OnComplete([&] { ++done; });
    Step(1.0f);
    tween.Complete();
    EXPECT_EQ(box.value, 3.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenFixture, KillByTargetTouchesOnlyThatTarget) {
    Box other;
    int done = 0;
    Linear(box, 1.0f, 1.0f).OnComplete([&] { ++done; });
    Linear(box, 1.0f, 2.0f).OnComplete([&] { ++done; });
    Tween kept = Linear(other, 1.0f, 1.0f);
    Step(0.5f);
    EXPECT_TRUE(manager.IsTweening(&box));
    // Kill by target returns how many tweens it ended. Both tweens on the box are completed, each
    // running its callback, although one had 0.5 s and the other 1.5 s to go.
    EXPECT_EQ(manager.Kill(&box, true), 2);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(box.value, 1.0f);
    EXPECT_FALSE(manager.IsTweening(&box));
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(manager.Kill(&box), 0);
    // A null target ends nothing here: the tween on the other box goes on and reaches its end in
    // the next step.
    EXPECT_EQ(manager.Kill(nullptr), 0);
    Step(0.5f);
    EXPECT_EQ(other.value, 1.0f);
}

// The handles of b and c are declared before a's tween because its callback refers to them, and
// they are filled in before the first step runs it. Tweens are updated in the order they were
// started, so b and c are both ended before their own turn.
TEST_F(TweenFixture, TweensMayBeKilledAndCreatedFromInsideTweenCallbacks) {
    Box a, b, c, next;
    Tween tb, tc;
    int bDone = 0, nextUpdates = 0;
    // a's first update kills b (later in the list) with completion, kills c, and itself.
    Tween ta = Linear(a, 1.0f, 1.0f).OnUpdate([&] {
        tb.Kill(true);
        manager.Kill(&c);
        ta.Kill();
    });
    tb = Linear(b, 1.0f, 1.0f).OnComplete([&] {
        ++bDone;
        // A tween started by a callback waits for the next update.
        Linear(next, 1.0f, 1.0f).OnUpdate([&] { ++nextUpdates; });
    });
    tc = Linear(c, 1.0f, 1.0f);
    Step(0.5f);
    EXPECT_FALSE(ta.IsActive());
    // The value is written before OnUpdate runs, so a holds its halfway value although it killed
    // itself there. c was killed before its turn and never moved.
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    EXPECT_EQ(b.value, 1.0f);
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(c.value, 0.0f);
    EXPECT_EQ(nextUpdates, 0);
    EXPECT_EQ(next.value, 0.0f);
    // The tween that b's completion started gets its first update here and is the only one left
    // active.
    Step(0.5f);
    EXPECT_EQ(nextUpdates, 1);
    EXPECT_FLOAT_EQ(next.value, 0.5f);
    EXPECT_EQ(manager.ActiveCount(), 1);
}

// Complete is called directly here, so the callback runs with no update in progress and a Kill
// inside it may change the pool at once.
TEST_F(TweenFixture, CallbacksRunOutsideAnUpdateMayKillAndStartTweens) {
    Box other, next;
    Linear(other, 1.0f, 1.0f);
    Tween started;
    const std::string tag = std::string(40, 'x'); // big enough to live on the heap
    Tween tween = Linear(box, 1.0f, 1.0f).OnComplete([&, tag] {
        manager.Kill(&other); // may tidy the pool, but not the tween whose callback this is
        started = Linear(next, 1.0f, 1.0f);
        // Reading the captured string after the kill and the new start checks that the running
        // callback's own storage has outlived both.
        EXPECT_EQ(tag.size(), 40u);
    });
    tween.Complete();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(started.IsActive());
    Step(0.5f);
    EXPECT_FLOAT_EQ(next.value, 0.5f);
    EXPECT_TRUE(started.IsActive());
}

// Completion happens inside the tween's own update, at 0.1 s of 1 s. The update must then notice
// that the tween has ended, and neither write the 0.1 s value over the end value nor complete it
// again.
TEST_F(TweenFixture, CompletingItselfFromItsOwnUpdateFinishesCleanly) {
    int done = 0;
    Tween tween;
    tween = Linear(box, 1.0f, 1.0f).OnUpdate([&] { tween.Complete(); }).OnComplete([&] { ++done; });
    Step(0.1f);
    EXPECT_EQ(box.value, 1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tween.IsActive());
}

// A handle must recognise that its tween has ended even when the pooled object now plays another
// one. Kill on such a handle does nothing, so the second tween survives, while configuring through
// it throws.
TEST_F(TweenFixture, EndedHandlesStayEndedWhenTheirTweenObjectIsReused) {
    Tween first = Linear(box, 1.0f, 0.1f);
    Step(0.1f);
    ASSERT_FALSE(first.IsActive());
    Box other;
    Tween second = Linear(other, 1.0f, 1.0f); // takes the pooled object back
    EXPECT_FALSE(first.IsActive());
    first.Kill();
    EXPECT_TRUE(second.IsActive());
    EXPECT_THROW(first.SetEase(Ease::Linear), std::logic_error);
    EXPECT_THROW(first.OnComplete([] {}), std::logic_error);
    EXPECT_FALSE(Tween().IsActive());
}

// Values that are never valid throw invalid_argument; calls that come at the wrong time throw
// logic_error. For loops, -1 means endless, so 0 and -2 are the nearest refused counts.
TEST_F(TweenFixture, CallerErrorsAreRefused) {
    EXPECT_THROW(Value(box, 1.0f, -1.0f), std::invalid_argument);
    EXPECT_THROW(manager.To(
                     std::function<float()>{}, [](float) {}, 1.0f, 1.0f),
                 std::invalid_argument);
    Tween tween = Value(box, 1.0f, 1.0f);
    EXPECT_THROW(tween.SetLoops(0), std::invalid_argument);
    EXPECT_THROW(tween.SetLoops(-2), std::invalid_argument);
    EXPECT_THROW(tween.SetDelay(-0.1f), std::invalid_argument);
    Step(0.1f);
    EXPECT_THROW(tween.SetLoops(2), std::logic_error); // timing is fixed once playing
    // Updating the manager from inside its own update is refused, and the exception passes out
    // through the callback and the outer Step.
    tween.OnUpdate([&] { manager.Update(0.1f); });
    EXPECT_THROW(Step(0.1f), std::logic_error);
    tween.OnUpdate(nullptr);
    Step(0.1f); // the manager recovers from the refused call
    // Three steps of 0.1 s have counted, including the one that threw, so the default ease gives 1
    // - (1 - 0.3)^2 = 0.51.
    EXPECT_FLOAT_EQ(box.value, 1.0f - 0.7f * 0.7f);
}

TEST_F(TweenFixture, PausedAndUnscaledTweens) {
    Box paused, unscaled;
    Tween p = Linear(paused, 1.0f, 1.0f);
    Linear(unscaled, 1.0f, 1.0f).SetUnscaledTime();
    p.Pause();
    // The first argument is scaled time and the second unscaled time. With scaled time standing
    // still, only the tween set to unscaled time moves.
    manager.Update(0.0f, 0.5f);
    EXPECT_EQ(paused.value, 0.0f);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_FLOAT_EQ(unscaled.value, 0.5f);
    p.Play();
    manager.Update(0.25f, 0.0f);
    EXPECT_FLOAT_EQ(paused.value, 0.25f);
}

TEST_F(TweenFixture, ReservedCapacityPlaysWithoutAllocating) {
    manager.SetCapacity(500, 150);
    EXPECT_EQ(manager.TweenCapacity(), 500);
    EXPECT_EQ(manager.SequenceCapacity(), 150);
    std::vector<Box> boxes(500);
    auto startAll = [&] {
        for (Box& b : boxes)
            Linear(b, 1.0f, 0.5f);
        for (int i = 0; i < 150; ++i)
            manager.CreateSequence().AppendInterval(0.5f);
    };
    // The first round is a warm-up that takes every tween and sequence from the pool and returns
    // them, so that the counted round only reuses what exists. The boxes are allocated before
    // counting for the same reason.
    startAll();
    Step(0.5f); // everything ends and goes back to the pool
    const long long before = LoomTest::HeapAllocations();
    startAll();
    // Ten updates of 0.05 s cover the full 0.5 s, so starting, playing and ending all fall within
    // the counted span.
    for (int frame = 0; frame < 10; ++frame)
        manager.Update(0.05f);
    EXPECT_EQ(LoomTest::HeapAllocations() - before, 0);
    EXPECT_EQ(manager.ActiveCount(), 0);
    EXPECT_EQ(manager.TweenCapacity(), 500);
}

} // namespace
} // namespace Loom

namespace Loom::TweenTest {
namespace {

// Comparison is exact because computing start + (end - start) in floats can miss the end by a
// rounding error; the end value itself must be written.
TEST_F(TweenFixture, AFinishedTweenHoldsExactlyItsEndValue) {
    box.value = 0.1f;
    box.color = Color(0.1f, 0.2f, 0.3f, 0.9f);
    const Color end(0.7f, 0.9f, 0.35f, 0.15f);
    Linear(box, 0.7f, 0.3f);
    manager.To([this] { return box.color; }, [this](Color c) { box.color = c; }, end, 0.3f).SetTarget(&box);
    Step(0.1f, 3);
    EXPECT_EQ(box.value, 0.7f);
    EXPECT_EQ(box.color, end);
}

// The result window's punch: 0.1 over 0.2 s, ten oscillations, elasticity 1.
TEST_F(TweenFixture, APunchSwingsAboutItsStartShrinkingAndEndsExactlyThere) {
    // Ten oscillations make each swing 0.1 of the progress. At t = 0.525 the curve is a quarter
    // into the sixth swing, at its top, with size 1 - 0.525 = 0.475.
    struct Sample {
        float t, offset; // progress, offset as a share of the amount
    };
    // Peaks at a quarter and three quarters of each swing, the size falling with 1 - t.
    for (Sample c : {Sample{0.0f, 0.0f}, Sample{0.025f, 0.975f}, Sample{0.075f, -0.925f}, Sample{0.525f, 0.475f},
                     Sample{0.975f, -0.025f}, Sample{1.0f, 0.0f}})
        EXPECT_NEAR(TweenDetail::PunchCurve(c.t, 10, 1.0f), c.offset, 1e-4f) << c.t;
    EXPECT_NEAR(TweenDetail::PunchCurve(0.075f, 10, 0.5f), -0.4625f, 1e-4f) << "elasticity scales the swings below the start";
    EXPECT_FLOAT_EQ(TweenDetail::PunchCurve(0.025f, 10, 0.0f), 0.975f) << "but not those above it";

    box.value = 1.0f;
    bool completed = false;
    manager.Punch([this] { return box.value; }, [this](float v) { box.value = v; }, 0.1f, 0.2f, 10, 1.0f)
        .OnComplete([&] { completed = true; });
    // 0.005 s of 0.2 s is t = 0.025, so the value is 1 + 0.1 * 0.975 = 1.0975.
    Step(0.005f); // a quarter of the first swing: the top
    EXPECT_NEAR(box.value, 1.0975f, 1e-5f);
    // The total is now 0.015 s, or t = 0.075, giving 1 - 0.1 * 0.925 = 0.9075.
    Step(0.01f);  // three quarters: the bottom
    EXPECT_NEAR(box.value, 0.9075f, 1e-5f);
    Step(0.035f); // two and a half swings in: back through the start
    EXPECT_NEAR(box.value, 1.0f, 1e-5f);
    Step(0.05f, 2);
    EXPECT_FALSE(completed);
    EXPECT_NE(box.value, 1.0f);
    Step(0.05f); // exactly 0.2 s
    EXPECT_TRUE(completed);
    EXPECT_EQ(box.value, 1.0f) << "exactly the start value";

    // Without elasticity it never dips below its start, and ends on it, from wherever it started.
    box.value = 0.7f;
    manager.Punch([this] { return box.value; }, [this](float v) { box.value = v; }, 0.3f, 0.2f, 4, 0.0f)
        .SetTarget(&box);
    // Both extremes begin at the start value, so a lowest of exactly 0.7 proves that no sample
    // fell below it.
    float lowest = box.value, highest = box.value;
    // Forty steps of 0.005 s make up the whole 0.2 s, ten samples for each of the four swings,
    // enough to catch a value near the first top.
    for (int i = 0; i < 40; ++i) {
        Step(0.005f);
        lowest = std::min(lowest, box.value);
        highest = std::max(highest, box.value);
    }
    EXPECT_EQ(lowest, 0.7f);
    EXPECT_GT(highest, 0.9f);
    EXPECT_EQ(box.value, 0.7f);
    EXPECT_FALSE(manager.IsTweening(&box));

    const auto punch = [this](int oscillations, float elasticity) {
        manager.Punch([this] { return box.value; }, [this](float v) { box.value = v; }, 0.1f, 0.2f, oscillations,
                      elasticity);
    };
    EXPECT_THROW(punch(0, 1.0f), std::invalid_argument);
    EXPECT_THROW(punch(1, -0.01f), std::invalid_argument);
    EXPECT_THROW(punch(1, 1.01f), std::invalid_argument);
    // NaN makes every ordered comparison false, so a check that only looks for values below 0 or
    // above 1 would let it through.
    EXPECT_THROW(punch(1, std::nanf("")), std::invalid_argument);
    // Both ends of the elasticity range are allowed, and one oscillation is the smallest count.
    EXPECT_NO_THROW(punch(1, 0.0f));
    EXPECT_NO_THROW(punch(1, 1.0f));
}

} // namespace
} // namespace Loom::TweenTest
