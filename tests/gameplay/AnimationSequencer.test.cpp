/*
 * Checks on which frame each step of an animation sequence runs and when its end is reported.
 * RunSequence starts the work at once; a step returns the seconds to wait, and further progress
 * needs the clock to step and then Advance to be called. Marks write their label and frame number
 * into the probe's log, and two listeners note the frames of OnComplete and
 * OnAllSequencesComplete, so the expected values are plain frame numbers: seconds divided by
 * 0.025.
 */
#include "gameplay/sequencer/AnimationSequencer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Loomkit::Utils::AnimationSequencer;

namespace {

// A 40 fps clock: 0.025 s frames make the animation durations whole frame counts (0.075 = 3,
// 0.1 = 4) while still exercising floating-point accumulation.
constexpr double kDt = 0.025;

// Destroy only marks the target; the object itself stays valid, so its log can still be read
// afterwards.
struct Probe : AnimationTarget {
    std::vector<std::pair<std::string, std::int64_t>> log;
    void Destroy() { MarkDestroyed(); }
};

// Records the frame it ran in and reports a fixed wait.
class Mark : public BaseAnimation<Probe> {
public:
    Mark(const IFrameClock& clock, std::string label, float reported)
        : clock(clock), label(std::move(label)), reported(reported) {}
    float Execute(Probe* target) override {
        target->log.emplace_back(label, clock.FrameCount());
        return reported;
    }

private:
    const IFrameClock& clock;
    std::string label;
    float reported;
};

class SequencerTest : public ::testing::Test {
protected:
    ManualFrameClock clock;
    AnimationSequencer sequencer{clock};
    Probe probe;
    std::vector<std::int64_t> completeFrames;
    std::vector<std::int64_t> allCompleteFrames;
    std::vector<Loom::Connection> connections;

    void SetUp() override {
        connections.push_back(sequencer.OnComplete.Add([this] { completeFrames.push_back(clock.FrameCount()); }));
        connections.push_back(sequencer.OnAllSequencesComplete.Add([this] { allCompleteFrames.push_back(clock.FrameCount()); }));
    }

    std::unique_ptr<AnimationSequence> Steps(bool parallel, std::vector<std::pair<std::string, float>> steps,
                                             AnimationTarget* target = nullptr) {
        auto sequence = std::make_unique<AnimationSequence>(target ? target : &probe, parallel);
        for (auto& [label, reported] : steps)
            sequence->Add<Mark>(clock, label, reported);
        return sequence;
    }

    // One frame as the game loop runs it: the clock advances, then waiting runners resume.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock.Step(kDt);
            sequencer.Advance();
        }
    }
};

using Log = std::vector<std::pair<std::string, std::int64_t>>;

TEST_F(SequencerTest, EmptySequenceCompletesInsideRunSequence) {
    sequencer.RunSequence(std::make_unique<AnimationSequence>(false));
    EXPECT_EQ(sequencer.sequenceCount, 0);
    EXPECT_EQ(completeFrames, std::vector<std::int64_t>{0});
    EXPECT_EQ(allCompleteFrames, std::vector<std::int64_t>{0});

    // A null sequence is ignored and counts as no completion, so the list stays at one.
    sequencer.RunSequence(nullptr);
    EXPECT_EQ(completeFrames.size(), 1u);
}

TEST_F(SequencerTest, SequentialReportedTimesAreTheGapsBetweenSteps) {
    // Step a waits 0.075 s, which is 3 frames, so b runs at 3. It reports 0 and c follows in that
    // same frame, then 4 frames for 0.1 s put the end at 7.
    sequencer.RunSequence(Steps(false, {{"a", 0.075f}, {"b", 0.0f}, {"c", 0.1f}}));
    EXPECT_EQ(sequencer.sequenceCount, 1);
    Frames(10);
    EXPECT_EQ(probe.log, (Log{{"a", 0}, {"b", 3}, {"c", 3}}));
    EXPECT_EQ(completeFrames, std::vector<std::int64_t>{7});
    EXPECT_EQ(sequencer.sequenceCount, 0);
}

TEST_F(SequencerTest, ParallelWaitsForItsLongestStepAndItsNestedSequences) {
    // The root's own longest step takes 8 frames and the nested one 20, so the nested sequence
    // decides the end.
    auto root = Steps(true, {{"short", 0.035f}, {"long", 0.2f}});
    root->Add(Steps(false, {{"nested", 0.5f}}));
    sequencer.RunSequence(std::move(root));
    EXPECT_EQ(probe.log, (Log{{"short", 0}, {"long", 0}, {"nested", 0}}));
    Frames(30);
    // The nested sequence ends at frame 20; its parent notices within two frames.
    ASSERT_EQ(completeFrames.size(), 1u);
    EXPECT_GE(completeFrames[0], 21);
    EXPECT_LE(completeFrames[0], 22);
}

TEST_F(SequencerTest, ParallelOfInstantNestedSequencesEndsOneFrameLater) {
    auto root = std::make_unique<AnimationSequence>(true);
    root->Add(Steps(false, {{"x", 0.0f}, {"y", 0.0f}}));
    root->Add(Steps(true, {{"z", 0.0f}}));
    sequencer.RunSequence(std::move(root));
    // The steps are all done in frame 0, yet a parallel parent sees the end of its nested
    // sequences only on the next frame. A sequential parent has no such gap.
    EXPECT_TRUE(completeFrames.empty());
    Frames(3);
    EXPECT_EQ(completeFrames, std::vector<std::int64_t>{1});
}

TEST_F(SequencerTest, NestedSequenceBlocksTheItemsAfterItInASequentialParent) {
    auto root = std::make_unique<AnimationSequence>(&probe, false);
    root->Add(Steps(true, {{"p1", 0.05f}, {"p2", 0.1f}}));
    root->Add<Mark>(clock, "after", 0.0f);
    sequencer.RunSequence(std::move(root));
    Frames(6);
    // The longer nested step, p2, takes 0.1 s or 4 frames; the item after the nested sequence runs
    // in the very frame in which that ends.
    EXPECT_EQ(probe.log, (Log{{"p1", 0}, {"p2", 0}, {"after", 4}}));
    EXPECT_EQ(completeFrames, std::vector<std::int64_t>{4});
}

TEST_F(SequencerTest, TwoSequencesReportEachButAllCompleteOnlyAfterTheLater) {
    sequencer.RunSequence(Steps(false, {{"a", 0.05f}}));
    sequencer.RunSequence(Steps(false, {{"b", 0.1f}}));
    EXPECT_EQ(sequencer.sequenceCount, 2);
    Frames(6);
    // The first end, at frame 2, leaves one sequence running, so the overall report waits for
    // frame 4.
    EXPECT_EQ(completeFrames, (std::vector<std::int64_t>{2, 4}));
    EXPECT_EQ(allCompleteFrames, std::vector<std::int64_t>{4});
}

TEST_F(SequencerTest, StepsOfADestroyedTargetAreSkippedWithoutWaiting) {
    Probe gone;
    auto root = std::make_unique<AnimationSequence>(false);
    root->Add(Steps(false, {{"lost", 0.5f}}, &gone));
    root->Add(Steps(false, {{"kept", 0.0f}}));
    // Marked after the sequence is built but before it runs, so the check must happen at run time.
    // The lost step's 0.5 s would otherwise hold back kept for 20 frames.
    gone.Destroy();
    sequencer.RunSequence(std::move(root));
    EXPECT_TRUE(gone.log.empty());
    EXPECT_EQ(probe.log, (Log{{"kept", 0}}));
    EXPECT_EQ(completeFrames, std::vector<std::int64_t>{0});
}

TEST_F(SequencerTest, StepOfAnotherViewKindSeesNoTarget) {
    struct Other : AnimationTarget {};
    Other other;
    bool sawNull = false;
    struct NullCheck : BaseAnimation<Probe> {
        bool* sawNull;
        explicit NullCheck(bool* sawNull) : sawNull(sawNull) {}
        float Execute(Probe* target) override {
            *sawNull = target == nullptr;
            return 0.0f;
        }
    };
    auto sequence = std::make_unique<AnimationSequence>(&other, false);
    // A live target of the wrong type does not skip the step, unlike a destroyed one: Execute runs
    // with null, so a step must be ready for it.
    sequence->Add<NullCheck>(&sawNull);
    EXPECT_EQ(sequence->GetTarget<Probe>(), nullptr);
    EXPECT_EQ(sequence->GetTarget<Other>(), &other);
    sequencer.RunSequence(std::move(sequence));
    EXPECT_TRUE(sawNull);
}

TEST_F(SequencerTest, DelayWaitsAndASequenceStartedFromTheReportRuns) {
    bool restarted = false;
    const auto connection1 = sequencer.OnAllSequencesComplete.Add([&] {
        // The restarted sequence ends with a report of its own; without this guard each report
        // would start another sequence.
        if (restarted)
            return;
        restarted = true;
        sequencer.RunSequence(Steps(false, {{"again", 0.05f}}));
    });
    auto delay = std::make_unique<AnimationSequence>(&probe, false);
    delay->Add<DelayAnimation>(0.1f);
    sequencer.RunSequence(std::move(delay));
    Frames(8);
    EXPECT_EQ(probe.log, (Log{{"again", 4}}));
    // The 0.1 s delay ends at frame 4, the new sequence starts within that report and waits 2
    // frames, which gives 6.
    EXPECT_EQ(allCompleteFrames, (std::vector<std::int64_t>{4, 6}));
}

TEST(SequencerLifetime, DestroyingTheSequencerDropsUnfinishedSequencesSilently) {
    ManualFrameClock clock;
    Probe probe;
    int reports = 0;
    {
        // The inner block ends the sequencer's life while the clock, the probe and the counter its
        // listener writes to still exist.
        AnimationSequencer sequencer(clock);
        const auto connection2 = sequencer.OnAllSequencesComplete.Add([&] { ++reports; });
        auto root = std::make_unique<AnimationSequence>(true);
        root->Add(std::make_unique<AnimationSequence>(&probe, false)).Add<DelayAnimation>(0.0f);
        auto waiting = std::make_unique<AnimationSequence>(&probe, false);
        waiting->Add<DelayAnimation>(1.0f);
        root->Add(std::move(waiting));
        sequencer.RunSequence(std::move(root));
        // One frame is 0.025 s of the 1 s delay, so a runner is still pending when the sequencer
        // goes.
        clock.Step(kDt);
        sequencer.Advance();
        EXPECT_GT(sequencer.RunnerCount(), 0u);
    }
    EXPECT_EQ(reports, 0);
}

} // namespace
