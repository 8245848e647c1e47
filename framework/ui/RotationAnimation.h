#pragma once

#include "engine/scene/Component.h"

namespace Loomkit::Utils::UI {

// Spins its object about the axis facing the viewer, `speed` degrees per second of game time
// (counter-clockwise for positive speeds).
class RotationAnimation : public Loom::Component {
public:
    float speed = 90.0f;

protected:
    void Update() override;
};

} // namespace Loomkit::Utils::UI
