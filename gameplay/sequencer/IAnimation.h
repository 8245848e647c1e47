#pragma once

#include "gameplay/sequencer/AnimationTarget.h"

namespace Loomkit::Utils::AnimationSequencer {

// One step of an animation sequence: starts its visual change on the target and returns how
// many seconds the sequencer waits before the next step (which may be shorter than the change).
class IAnimation {
public:
    virtual ~IAnimation() = default;
    virtual float Execute(AnimationTarget* target) = 0;
};

// A step for one view kind; the target reaches the step as null when it is of another kind.
template <typename T> class BaseAnimation : public IAnimation {
public:
    float Execute(AnimationTarget* target) final { return Execute(dynamic_cast<T*>(target)); }
    virtual float Execute(T* target) = 0;
};

// Waits without changing anything.
class DelayAnimation : public IAnimation {
public:
    explicit DelayAnimation(float delay) : delay_(delay) {}
    float delay() const { return delay_; }
    float Execute(AnimationTarget*) override { return delay_; }

private:
    float delay_;
};

} // namespace Loomkit::Utils::AnimationSequencer
