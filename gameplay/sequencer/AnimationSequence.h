#pragma once

#include "gameplay/sequencer/IAnimation.h"

#include <deque>
#include <memory>
#include <stdexcept>
#include <utility>

namespace Loomkit::Utils::AnimationSequencer {

// A first-in first-out queue of steps and nested sequences, run one after another or all at
// once by the sequencer. Running empties the queue, so a sequence runs once.
class AnimationSequence : public IAnimation {
public:
    explicit AnimationSequence(bool parallel) : parallel_(parallel) {}
    AnimationSequence(AnimationTarget* target, bool parallel) : target_(target), parallel_(parallel) {}

    // Set when the sequence and all its nested sequences have finished.
    bool completed = false;

    AnimationSequence& Add(std::unique_ptr<IAnimation> animation) {
        if (!animation)
            throw std::invalid_argument("AnimationSequence::Add: null animation");
        queue.push_back(std::move(animation));
        return *this;
    }
    template <typename A, typename... Args> AnimationSequence& Add(Args&&... args) {
        return Add(std::make_unique<A>(std::forward<Args>(args)...));
    }

    // The target as a T, or null (no target, another kind, or destroyed).
    template <typename T> T* GetTarget() const { return dynamic_cast<T*>(target_.Get()); }
    AnimationTarget* target() const { return target_.Get(); }
    bool HasTarget() const { return target_.HasTarget(); }
    bool parallel() const { return parallel_; }

    // A nested sequence is run by the sequencer, never executed as a step.
    float Execute(AnimationTarget*) override { return 0.0f; }

    bool Empty() const { return queue.empty(); }
    std::size_t Count() const { return queue.size(); }
    std::unique_ptr<IAnimation> TakeNext() {
        auto next = std::move(queue.front());
        queue.pop_front();
        return next;
    }

private:
    TargetRef target_;
    bool parallel_;
    std::deque<std::unique_ptr<IAnimation>> queue;
};

} // namespace Loomkit::Utils::AnimationSequencer
