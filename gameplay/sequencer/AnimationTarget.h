#pragma once

#include <memory>

namespace Loomkit::Utils::AnimationSequencer {

// A view that animation steps run on. It carries a liveness token so that a queued step can
// tell whether its view has been destroyed in the meantime; the token expires when the view
// is destroyed (or earlier, when its scene object is marked for destruction).
class AnimationTarget {
public:
    AnimationTarget() : alive(std::make_shared<char>()) {}
    // A copy is a new view with its own liveness.
    AnimationTarget(const AnimationTarget&) : alive(std::make_shared<char>()) {}
    AnimationTarget& operator=(const AnimationTarget&) { return *this; }
    virtual ~AnimationTarget() = default;

    // From now on steps treat the view as destroyed.
    void MarkAnimationTargetDestroyed() { alive.reset(); }
    bool IsAnimationTargetAlive() const { return alive != nullptr; }
    std::weak_ptr<const void> AliveToken() const { return alive; }

private:
    std::shared_ptr<char> alive;
};

// A non-owning link to a target that answers null once the target is gone.
class TargetRef {
public:
    TargetRef() = default;
    TargetRef(AnimationTarget* target)
        : target(target), token(target ? target->AliveToken() : std::weak_ptr<const void>{}) {}

    AnimationTarget* Get() const { return target != nullptr && !token.expired() ? target : nullptr; }
    bool HasTarget() const { return target != nullptr; }

private:
    AnimationTarget* target = nullptr;
    std::weak_ptr<const void> token;
};

} // namespace Loomkit::Utils::AnimationSequencer
