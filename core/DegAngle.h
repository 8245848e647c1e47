#pragma once

#include "core/Vector2f.h"

namespace Loomkit::Utils::Math {

// An angle in degrees kept in [0, 360] (360 only as the trim of an exact negative
// multiple of 360). Every write goes through Trim.
class DegAngle {
public:
    constexpr DegAngle() = default;
    explicit DegAngle(float angle) : _val(Trim(angle)) {}

    float val() const { return _val; }
    void val(float angle) { _val = Trim(angle); }

    // Negative angles count back from 360: Trim(-90) is 270, Trim(-360) is 360, Trim(360) is 0.
    static float Trim(float ang);

    friend bool operator<(DegAngle first, DegAngle second) { return first._val < second._val; }
    friend bool operator<=(DegAngle first, DegAngle second) { return first._val <= second._val; }
    friend bool operator>(DegAngle first, DegAngle second) { return first._val > second._val; }
    friend bool operator>=(DegAngle first, DegAngle second) { return first._val >= second._val; }
    friend DegAngle operator+(DegAngle first, DegAngle second) { return DegAngle(first._val + second._val); }
    friend DegAngle operator-(DegAngle first, DegAngle second) { return DegAngle(first._val - second._val); }

    // The sweep from `from` to `to` in the direction of growing angles.
    static float GetSectionLength(DegAngle from, DegAngle to);
    // The angle halfway along that sweep.
    static float FindCenterAngle(DegAngle from, DegAngle to);
    // The bearing of a vector, clockwise from north: north 0, east 90, south 180, west 270.
    static float GetVectorAngle(Vector2f vector);

private:
    float _val = 0.0f;
};

} // namespace Loomkit::Utils::Math
