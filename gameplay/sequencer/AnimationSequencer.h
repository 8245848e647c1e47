#pragma once

#include "engine/base/CallbackList.h"
#include "engine/scene/Component.h"
#include "framework/runtime/Singleton.h"
#include "gameplay/sequencer/AnimationSequence.h"
#include "gameplay/sequencer/FrameClock.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Loomkit::Utils::AnimationSequencer {

// Runs trees of animation steps as waiting runners, frame by frame, and announces when the
// last top-level sequence in flight has finished. It is the gameplay scene's sequencer component;
// without a clock of its own it follows the main frame loop's.
//
// Starting a sequence runs it at once, up to its first wait. `Update`, called once per frame
// in the routine phase, resumes every runner whose wait is over: a wait of t seconds resumes
// in the first later frame at or after t seconds of game time, a frame wait in the next frame,
// and a runner waiting for a nested sequence as soon as that one ends. Destroying the sequencer
// drops its unfinished sequences without any report.
class AnimationSequencer : public Loomkit::Runtime::Singleton<AnimationSequencer> {
public:
    AnimationSequencer();
    explicit AnimationSequencer(const IFrameClock& clock);
    ~AnimationSequencer();
    AnimationSequencer(const AnimationSequencer&) = delete;
    AnimationSequencer& operator=(const AnimationSequencer&) = delete;

    // Invoked after each top-level sequence has finished.
    Loom::CallbackList<> OnComplete;
    // Invoked when a top-level sequence finishes and no other is running.
    Loom::CallbackList<> OnAllSequencesComplete;
    // Top-level sequences started and not yet finished (read-only for others).
    int sequenceCount = 0;

    // Starts a top-level sequence; null is ignored.
    void RunSequence(std::unique_ptr<AnimationSequence> sequence);
    // Resumes the runners whose wait is over; the component does it once per frame.
    void Advance();

    // Runners alive (waiting) right now, for tests and benchmarks.
    std::size_t RunnerCount() const;

protected:
    void Update() override { Advance(); }

private:
    struct Runner;
    Runner& Start(AnimationSequence& sequence, Runner* waiter);
    void Resume(Runner& runner);
    void ResumeTopLevel(Runner& runner);
    void ResumeSequence(Runner& runner);
    void WaitSeconds(Runner& runner, double seconds);
    void WaitFrame(Runner& runner);
    void End(Runner& runner);

    const IFrameClock* clock;
    std::vector<std::unique_ptr<Runner>> runners;
};

} // namespace Loomkit::Utils::AnimationSequencer
