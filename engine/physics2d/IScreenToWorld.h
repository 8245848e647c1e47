#pragma once

#include "engine/base/Vector.h"

namespace Loom {

// Anything that maps a screen pixel (top-left origin, y down) to a world point: cameras.
class IScreenToWorld {
public:
    virtual ~IScreenToWorld() = default;
    virtual Vector2 ScreenToWorld(Vector2 screenPixels) const = 0;
};

} // namespace Loom
