#pragma once

#include "engine/base/Vector.h"

#include <cmath>

namespace Loom {

// A similarity transform of the view plane plus depth: rotation about the view axis, uniform
// scale, translation. x and y map through the 2x2 part; z scales by `scale` and shifts by tz.
struct Matrix2D {
    float m00 = 1.0f, m01 = 0.0f; // x' = m00 x + m01 y + tx
    float m10 = 0.0f, m11 = 1.0f; // y' = m10 x + m11 y + ty
    float tx = 0.0f, ty = 0.0f, tz = 0.0f;
    float scale = 1.0f;

    static Matrix2D FromTRS(Vector3 translation, float rotationDegrees, float uniformScale) {
        constexpr float DegToRad = 3.14159265358979323846f / 180.0f;
        const float c = std::cos(rotationDegrees * DegToRad) * uniformScale;
        const float s = std::sin(rotationDegrees * DegToRad) * uniformScale;
        return {c, -s, s, c, translation.x, translation.y, translation.z, uniformScale};
    }

    Vector3 MultiplyPoint(Vector3 p) const {
        return {m00 * p.x + m01 * p.y + tx, m10 * p.x + m11 * p.y + ty, scale * p.z + tz};
    }
    // Directions turn and scale but do not move.
    Vector3 MultiplyVector(Vector3 v) const { return {m00 * v.x + m01 * v.y, m10 * v.x + m11 * v.y, scale * v.z}; }

    Matrix2D operator*(const Matrix2D& o) const {
        return {m00 * o.m00 + m01 * o.m10,
                m00 * o.m01 + m01 * o.m11,
                m10 * o.m00 + m11 * o.m10,
                m10 * o.m01 + m11 * o.m11,
                m00 * o.tx + m01 * o.ty + tx,
                m10 * o.tx + m11 * o.ty + ty,
                scale * o.tz + tz,
                scale * o.scale};
    }
};

} // namespace Loom
