#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Loomkit::Runtime {

// Enables `behaviour` (set in the scene, typically left disabled there) when it is created.
class EnableOnAwake : public Loom::Component {
public:
    EnableOnAwake() = default;
    explicit EnableOnAwake(Loom::Component* behaviour) : behaviour(behaviour) {}

    Loom::Weak<Loom::Component> behaviour;

protected:
    void Awake() override;
};

} // namespace Loomkit::Runtime
