#pragma once

#include "engine/scene/Object.h"

namespace Loomkit::Utils::AnimationSequencer {

// Steps run on scene views; any engine object will do, and a step knows whether it still lives.
using AnimationTarget = Loom::Object;

// A non-owning link to a target that answers null once the target is destroyed.
class TargetRef {
public:
    TargetRef() = default;
    TargetRef(AnimationTarget* target) : target(target), hasTarget(target != nullptr) {}

    AnimationTarget* Get() const { return target.Get(); }
    bool HasTarget() const { return hasTarget; }

private:
    Loom::Weak<AnimationTarget> target;
    bool hasTarget = false;
};

} // namespace Loomkit::Utils::AnimationSequencer
