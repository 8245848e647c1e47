/*
 * Tests a world point against a hit area by carrying the point into the object's local space and
 * leaving the shape test to the subclass.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Loom {

bool Collider2D::OverlapPoint(Vector2 world) const {
    const Transform& transform = GetTransform();
    // A scale of zero has no inverse, so this check must precede the inverse transform.
    if (transform.GetScale() == 0.0f)
        return false;
    const Vector3 local = transform.InverseTransformPoint(Vector3(world, transform.GetPosition().z));
    return ContainsLocal(local.XY() - offset);
}

bool BoxCollider2D::ContainsLocal(Vector2 local) const {
    return std::abs(local.x) <= size.x * 0.5f && std::abs(local.y) <= size.y * 0.5f;
}

bool CircleCollider2D::ContainsLocal(Vector2 local) const {
    return local.SqrLength() <= radius * radius;
}

} // namespace Loom
