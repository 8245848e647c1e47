/*
 * Folds angles in degrees into one turn and derives sweeps, midpoints and bearings from them,
 * passing each result through Trim.
 */
#include "core/DegAngle.h"

#include <algorithm>
#include <cmath>

namespace Loomkit::Utils::Math {

float DegAngle::Trim(float ang) {
    if (ang < 0.0f)
        return 360.0f - std::fmod(std::fabs(ang), 360.0f);
    return std::fmod(ang, 360.0f);
}

float DegAngle::GetSectionLength(DegAngle from, DegAngle to) {
    return Trim(to._val - from._val);
}

float DegAngle::FindCenterAngle(DegAngle from, DegAngle to) {
    // A sweep that crosses north gets a full turn added to its end: from 350 to 10 averages 350
    // and 370 to 360, which Trim folds to 0.
    const float t = from._val > to._val ? to._val + 360.0f : to._val;
    return Trim((from._val + t) * 0.5f);
}

float DegAngle::GetVectorAngle(Vector2f vector) {
    // The unsigned angle between north (0, 1) and the vector, signed by the side it lies on.
    const float magnitude = std::sqrt(1.0f * (vector.x * vector.x + vector.y * vector.y));
    float bearing = 0.0f;
    // A vector this short has no usable direction, so its bearing stays 0 and the division is
    // skipped.
    if (magnitude >= 1e-15f)
        bearing = std::acos(std::clamp(vector.y / magnitude, -1.0f, 1.0f)) * 57.29578f;
    if (-vector.x > 0.0f)
        bearing = 360.0f - bearing;
    return Trim(bearing);
}

} // namespace Loomkit::Utils::Math
