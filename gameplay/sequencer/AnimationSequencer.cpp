#include "gameplay/sequencer/AnimationSequencer.h"

#include "engine/app/Time.h"

#include <algorithm>

namespace Loomkit::Utils::AnimationSequencer {

namespace {
// Game time accumulates frame lengths in floating point; a wait that ends on a frame boundary
// must not slip to the next frame because of rounding.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

struct AnimationSequencer::Runner {
    enum class Wait { None, Seconds, Frame, Child };
    enum class Stage { Items, Completion };

    // Top-level runners own their sequence and report to the sequencer when done.
    bool topLevel = false;
    std::unique_ptr<AnimationSequence> ownedSequence;
    AnimationSequence* sequence = nullptr;
    // The runner that waits for this one to end (the sequential parent or the top-level runner).
    Runner* waiter = nullptr;
    // Nested sequences started alongside by a parallel sequence; removed once completed.
    std::vector<std::unique_ptr<AnimationSequence>> children;
    // The nested sequence a sequential sequence is waiting for.
    std::unique_ptr<AnimationSequence> waitedChild;
    Stage stage = Stage::Items;
    float parallelWait = 0.0f;
    Wait wait = Wait::None;
    std::int64_t wakeFrame = 0;
    double wakeTime = 0.0;
    bool ended = false;
};

namespace {
// The main frame loop's clock.
class EngineFrameClock : public IFrameClock {
public:
    std::int64_t FrameCount() const override { return Loom::Time::frameCount(); }
    double Time() const override { return Loom::Time::time(); }
};
const EngineFrameClock engineClock;
} // namespace

AnimationSequencer::AnimationSequencer() : clock(&engineClock) {}

AnimationSequencer::AnimationSequencer(const IFrameClock& clock) : clock(&clock) {}

AnimationSequencer::~AnimationSequencer() = default;

std::size_t AnimationSequencer::RunnerCount() const {
    return static_cast<std::size_t>(
        std::count_if(runners.begin(), runners.end(), [](const auto& runner) { return !runner->ended; }));
}

void AnimationSequencer::RunSequence(std::unique_ptr<AnimationSequence> sequence) {
    if (!sequence)
        return;
    ++sequenceCount;
    auto runner = std::make_unique<Runner>();
    runner->topLevel = true;
    runner->ownedSequence = std::move(sequence);
    runner->sequence = runner->ownedSequence.get();
    Runner& top = *runner;
    runners.push_back(std::move(runner));
    Start(*top.sequence, &top);
    if (!top.ended && top.wait == Runner::Wait::None)
        ResumeTopLevel(top);
}

AnimationSequencer::Runner& AnimationSequencer::Start(AnimationSequence& sequence, Runner* waiter) {
    auto runner = std::make_unique<Runner>();
    runner->sequence = &sequence;
    runner->waiter = waiter;
    Runner& started = *runner;
    runners.push_back(std::move(runner));
    ResumeSequence(started);
    // The waiter is suspended only when the nested runner did not end inside this call.
    if (waiter != nullptr && !started.ended)
        waiter->wait = Runner::Wait::Child;
    return started;
}

void AnimationSequencer::Advance() {
    const std::int64_t frame = clock->FrameCount();
    const double now = clock->Time();
    // Runners started during this pass wait at least until the next frame, so iterating by
    // index over a growing list is safe.
    for (std::size_t i = 0; i < runners.size(); ++i) {
        Runner& runner = *runners[i];
        if (runner.ended || frame < runner.wakeFrame)
            continue;
        if (runner.wait == Runner::Wait::Frame ||
            (runner.wait == Runner::Wait::Seconds && now + kTimeEpsilon >= runner.wakeTime))
            Resume(runner);
    }
    std::erase_if(runners, [](const auto& runner) { return runner->ended; });
}

void AnimationSequencer::Resume(Runner& runner) {
    runner.wait = Runner::Wait::None;
    if (runner.topLevel)
        ResumeTopLevel(runner);
    else
        ResumeSequence(runner);
}

void AnimationSequencer::ResumeTopLevel(Runner& runner) {
    // The top-level sequence's runner has ended.
    runner.ended = true;
    --sequenceCount;
    OnComplete.Dispatch();
    if (sequenceCount == 0)
        OnAllSequencesComplete.Dispatch();
}

void AnimationSequencer::ResumeSequence(Runner& runner) {
    runner.wait = Runner::Wait::None;
    AnimationSequence& sequence = *runner.sequence;
    if (runner.waitedChild) {
        // Resumed because the nested sequence we waited for has ended.
        runner.waitedChild.reset();
    }
    if (runner.stage == Runner::Stage::Items) {
        if (sequence.parallel()) {
            while (!sequence.Empty()) {
                std::unique_ptr<IAnimation> item = sequence.TakeNext();
                if (auto* nested = dynamic_cast<AnimationSequence*>(item.get())) {
                    item.release();
                    runner.children.emplace_back(nested);
                    Start(*nested, nullptr);
                } else if (AnimationTarget* target = sequence.target()) {
                    runner.parallelWait = std::max(runner.parallelWait, item->Execute(target));
                }
            }
            runner.stage = Runner::Stage::Completion;
            if (runner.parallelWait > 0.0f) {
                WaitSeconds(runner, runner.parallelWait);
                return;
            }
        } else {
            while (!sequence.Empty()) {
                std::unique_ptr<IAnimation> item = sequence.TakeNext();
                if (auto* nested = dynamic_cast<AnimationSequence*>(item.get())) {
                    item.release();
                    runner.waitedChild.reset(nested);
                    Runner& child = Start(*nested, &runner);
                    if (!child.ended)
                        return;
                    runner.waitedChild.reset();
                    continue;
                }
                AnimationTarget* target = sequence.target();
                const float wait = target != nullptr ? item->Execute(target) : 0.0f;
                if (wait > 0.0f) {
                    WaitSeconds(runner, wait);
                    return;
                }
            }
            runner.stage = Runner::Stage::Completion;
        }
    }
    if (runner.children.empty()) {
        sequence.completed = true;
        End(runner);
        return;
    }
    std::erase_if(runner.children, [](const auto& child) { return child->completed; });
    WaitFrame(runner);
}

void AnimationSequencer::WaitSeconds(Runner& runner, double seconds) {
    runner.wait = Runner::Wait::Seconds;
    runner.wakeFrame = clock->FrameCount() + 1;
    runner.wakeTime = clock->Time() + seconds;
}

void AnimationSequencer::WaitFrame(Runner& runner) {
    runner.wait = Runner::Wait::Frame;
    runner.wakeFrame = clock->FrameCount() + 1;
}

void AnimationSequencer::End(Runner& runner) {
    runner.ended = true;
    Runner* waiter = runner.waiter;
    // Nothing of this runner is touched after its waiter resumes: the waiter may free the sequence.
    if (waiter != nullptr && waiter->wait == Runner::Wait::Child)
        Resume(*waiter);
}

} // namespace Loomkit::Utils::AnimationSequencer
