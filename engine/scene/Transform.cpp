/*
 * Converts between local and world placement along the parent chain, which is read from the owning
 * scene objects. Setters store local values and mark the branch dirty; world matrices are rebuilt
 * on the next read. World setters first translate their value into the parent's space and then use
 * the local setters.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

#include <cmath>
#include <stdexcept>

namespace Loom {

void Transform::MarkDirty() {
    // A clean transform has clean ancestors, so a dirty one has only dirty descendants.
    if (dirty)
        return;
    dirty = true;
    for (std::size_t i = 0; i < owner->GetChildCount(); ++i)
        owner->GetChild(i).GetTransform().MarkDirty();
}

void Transform::SetLocalPosition(Vector3 position) {
    localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(float degrees) {
    localRotation = degrees;
    MarkDirty();
}

void Transform::SetLocalScale(float scale) {
    localScale = scale;
    MarkDirty();
}

const Matrix2D& Transform::LocalToWorld() const {
    if (dirty) {
        const Matrix2D local = Matrix2D::FromTRS(localPosition, localRotation, localScale);
        const Transform* parent = GetParent();
        // The recursion refreshes the ancestors first, so a transform becomes clean only after
        // they are.
        world = parent ? parent->LocalToWorld() * local : local;
        dirty = false;
    }
    return world;
}

Matrix2D Transform::WorldToLocal() const {
    const Matrix2D& m = LocalToWorld();
    const float det = m.m00 * m.m11 - m.m01 * m.m10;
    // A collapsed matrix has no inverse; the zero matrix avoids dividing by almost nothing.
    if (std::abs(det) < 1e-30f || std::abs(m.scale) < 1e-30f)
        return Matrix2D{0, 0, 0, 0, 0, 0, 0, 0};
    Matrix2D inverse;
    inverse.m00 = m.m11 / det;
    inverse.m01 = -m.m01 / det;
    inverse.m10 = -m.m10 / det;
    inverse.m11 = m.m00 / det;
    // Undoes the translation after the inverse rotation and scale. With scale 2 and tx 10, m00
    // becomes 0.5 and tx -5, so world x 14 maps back to 2.
    inverse.tx = -(inverse.m00 * m.tx + inverse.m01 * m.ty);
    inverse.ty = -(inverse.m10 * m.tx + inverse.m11 * m.ty);
    inverse.scale = 1.0f / m.scale;
    inverse.tz = -m.tz / m.scale;
    return inverse;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return WorldToLocal().MultiplyPoint(world);
}

Vector3 Transform::GetPosition() const {
    const Matrix2D& m = LocalToWorld();
    return {m.tx, m.ty, m.tz};
}

void Transform::SetPosition(Vector3 position) {
    const Transform* parent = GetParent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

float Transform::GetRotation() const {
    const Transform* parent = GetParent();
    return parent ? parent->GetRotation() + localRotation : localRotation;
}

void Transform::SetRotation(float degrees) {
    const Transform* parent = GetParent();
    // With the parent at 30 degrees in the world, a wanted 90 is stored as local 60.
    SetLocalRotation(parent ? degrees - parent->GetRotation() : degrees);
}

void Transform::SetScale(float scale) {
    const Transform* parent = GetParent();
    const float parentScale = parent ? parent->GetScale() : 1.0f;
    if (std::abs(parentScale) < 1e-30f)
        return;
    SetLocalScale(scale / parentScale);
}

Transform* Transform::GetParent() const {
    SceneObject* parent = owner->GetParent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner->SetParent(parent ? &parent->GetSceneObject() : nullptr, worldPositionStays);
}

std::size_t Transform::GetChildCount() const {
    return owner->GetChildCount();
}

Transform& Transform::GetChild(std::size_t index) const {
    return owner->GetChild(index).GetTransform();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->GetParent())
        if (t == &ancestor)
            return true;
    return false;
}

} // namespace Loom
