/*
 * Turns grid vectors into angles and four-way directions; the bearing helper serves the
 * QuantifyVector template in the header.
 */
#include "core/Point2D.h"

#include "core/DegAngle.h"

#include <cmath>

namespace Loomkit::Utils::Math {

float Point2D::ToDegrees() const {
    return std::atan2(static_cast<float>(y), static_cast<float>(x)) * 180.0f / 3.1415927f;
}

DirectionTetra Point2D::ToDirection() const {
    // Only exact unit vectors match: (0, 1) gives N, but (0, 2) throws.
    if (*this == N)
        return DirectionTetra::N;
    if (*this == E)
        return DirectionTetra::E;
    if (*this == S)
        return DirectionTetra::S;
    if (*this == W)
        return DirectionTetra::W;
    throw std::logic_error("Cannot convert this vector to direction!");
}

void Point2D::ThrowCannotConvert() const {
    throw std::logic_error("Cannot convert this vector " + ToString() + " to direction!");
}

// Defined here so that the header's templates can use DegAngle without including its header.
float Point2D::VectorBearing(Vector2f vector) {
    return DegAngle::GetVectorAngle(vector);
}

} // namespace Loomkit::Utils::Math
