#pragma once

#include "engine/base/Vector.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/IScreenToWorld.h"

#include <vector>

namespace Loom {

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point; // the world point that was probed
};

// Point probes against the hit areas of the loaded scenes.
//
// Order of hits, topmost first: the area whose object has the larger world z (nearer the camera, the
// way drawings are stacked) comes first; among equal z, the area added later comes first.
class Physics2D {
public:
    // Every enabled area on an active object that contains the world point, topmost first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 world);
    // The topmost of them, or nullptr.
    static Collider2D* OverlapPoint(Vector2 world);
    // The areas under a screen pixel as seen through `camera`, topmost first.
    static std::vector<RaycastHit2D> RaycastScreenPoint(const IScreenToWorld& camera, Vector2 screenPixels);
};

} // namespace Loom
