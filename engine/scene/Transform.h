#pragma once

#include "engine/base/Vector.h"
#include "engine/scene/Matrix2D.h"

#include <cstddef>

namespace Loom {

class SceneObject;

// Where a scene object sits: local position (z for depth), local rotation in degrees about the
// view axis (counter-clockwise), uniform local scale, all relative to the parent. World values
// follow the parent chain; the world matrix is cached and recomputed only after a change.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetSceneObject() const { return *owner; }
    SceneObject& GameObject() const { return *owner; }

    Vector3 GetLocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 position);
    float GetLocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees);
    float GetLocalScale() const { return localScale; }
    void SetLocalScale(float scale);

    // World values. Rotation is the sum of the chain's local rotations (not wrapped); scale is
    // the product of the chain's local scales.
    Vector3 GetPosition() const;
    void SetPosition(Vector3 position);
    float GetRotation() const;
    void SetRotation(float degrees);
    float GetScale() const { return LocalToWorld().scale; }
    // Sets the local scale so the world scale becomes `scale` (kept when a parent has scale 0).
    void SetScale(float scale);

    void Translate(Vector3 delta) { SetLocalPosition(localPosition + delta); }
    void Rotate(float degrees) { SetLocalRotation(localRotation + degrees); }

    const Matrix2D& LocalToWorld() const;
    Matrix2D WorldToLocal() const;
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().MultiplyPoint(local); }
    // With a world scale of 0 every point maps to the local origin.
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return LocalToWorld().MultiplyVector(local); }

    // Hierarchy, through the owning scene object.
    Transform* GetParent() const;
    // `worldPositionStays` keeps the world position, rotation and scale; otherwise the local
    // values are kept. Throws std::invalid_argument when `parent` is this or one of its children.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t GetChildCount() const;
    // Throws std::out_of_range for a bad index.
    Transform& GetChild(std::size_t index) const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class SceneObject;
    void MarkDirty();

    SceneObject* owner;
    Vector3 localPosition;
    float localRotation = 0.0f;
    float localScale = 1.0f;
    mutable Matrix2D world;
    mutable bool dirty = true;
};

} // namespace Loom
