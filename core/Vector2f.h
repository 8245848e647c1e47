#pragma once

namespace Loomkit::Utils::Math {

// Plain float vectors used where the grid meets free drags and world space
// (the engine converts them to its own vector types at the boundary).
struct Vector2f {
    float x = 0.0f;
    float y = 0.0f;
    constexpr Vector2f() = default;
    constexpr Vector2f(float x, float y) : x(x), y(y) {}
    constexpr Vector2f operator-(Vector2f other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2f operator+(Vector2f other) const { return {x + other.x, y + other.y}; }
    constexpr bool operator==(const Vector2f&) const = default;
};

struct Vector3f {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    constexpr bool operator==(const Vector3f&) const = default;
};

} // namespace Loomkit::Utils::Math
