#pragma once

#include "engine/base/Vector.h"
#include "engine/scene/Component.h"

namespace Loom {

// A 2D hit area on a scene object, placed by the object's world transform (position, rotation and
// scale); `offset` moves it within the object's local space. Only enabled areas on active objects hit.
class Collider2D : public Component {
public:
    Vector2 offset;

    // Whether the world point lies inside the area (edges included). An area scaled to nothing never hits.
    bool OverlapPoint(Vector2 world) const;

protected:
    // The test in the area's local space, after the offset has been taken off.
    virtual bool ContainsLocal(Vector2 local) const = 0;
};

// A rectangle of `size` centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1.0f, 1.0f};

protected:
    bool ContainsLocal(Vector2 local) const override;
};

// A disc of `radius` centred on the offset.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

protected:
    bool ContainsLocal(Vector2 local) const override;
};

} // namespace Loom
