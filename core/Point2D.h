#pragma once

#include "core/Directions.h"
#include "core/Vector2f.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Loomkit::Utils::Math {

// An integer grid vector. x grows towards east, y towards north: row 0 is the southern
// edge of a board.
struct Point2D {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Point2D() = default;
    constexpr Point2D(std::int32_t x, std::int32_t y) : x(x), y(y) {}

    static const Point2D one;
    static const Point2D zero;
    // Also the marker of an absent position throughout the puzzle core.
    static const Point2D minusOne;
    static const Point2D N;
    static const Point2D NNE;
    static const Point2D NE;
    static const Point2D E;
    static const Point2D SE;
    static const Point2D SSE;
    static const Point2D S;
    static const Point2D SSW;
    static const Point2D SW;
    static const Point2D W;
    static const Point2D NW;
    static const Point2D NNW;

    constexpr bool operator==(const Point2D&) const = default;
    constexpr Point2D operator+(Point2D right) const { return {x + right.x, y + right.y}; }
    constexpr Point2D operator-(Point2D right) const { return {x - right.x, y - right.y}; }
    constexpr Point2D operator*(std::int32_t right) const { return {x * right, y * right}; }
    friend constexpr Point2D operator*(std::int32_t left, Point2D right) { return right * left; }

    constexpr bool Equals(const Point2D& other) const { return *this == other; }
    // Equal points hash equally.
    constexpr std::int32_t GetHashCode() const {
        return static_cast<std::int32_t>((static_cast<std::uint32_t>(x) * 397u) ^ static_cast<std::uint32_t>(y));
    }
    // "(x, y)", e.g. "(3, -1)".
    std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

    constexpr Point2D Opposite() const { return {-x, -y}; }
    // vertical: mirrored across the x axis (x, -y); otherwise across the y axis (-x, y).
    constexpr Point2D Symmetrical(bool vertical) const { return vertical ? Point2D{x, -y} : Point2D{-x, y}; }
    constexpr Point2D Normalize() const { return {Clamp1(x), Clamp1(y)}; }
    // Counter-clockwise from east, in (-180, 180].
    float ToDegrees() const;
    constexpr Vector3f ToVector3() const { return {static_cast<float>(x), static_cast<float>(y), 0.0f}; }

    // N, E, S or W for 0 to 3; zero for any other value.
    static constexpr Point2D FromDirection(DirectionTetra type);
    // The DirectionTetra whose constant equals this point; throws std::logic_error
    // "Cannot convert this vector to direction!" otherwise.
    DirectionTetra ToDirection() const;

    // Conversions for any of the four direction enums. FromDirection throws
    // std::invalid_argument "type must be direction enum type!" for another type or a value
    // outside the members (DirectionTetra keeps its lenient zero); ToDirection throws
    // std::logic_error "Cannot convert this vector (x, y) to direction!".
    template <typename T> static Point2D FromDirection(T type);
    template <typename T> T ToDirection() const;

    // The grid direction constant nearest to the drag from source to direction. T is
    // DirectionTetra or DirectionHex; any other type throws std::logic_error "Wrong type specified!".
    template <typename T> static Point2D QuantifyVector(Vector2f source, Vector2f direction);

private:
    static constexpr std::int32_t Clamp1(std::int32_t v) { return v < -1 ? -1 : (v > 1 ? 1 : v); }
    [[noreturn]] void ThrowCannotConvert() const;
    static float VectorBearing(Vector2f vector);
};

inline constexpr Point2D Point2D::one{1, 1};
inline constexpr Point2D Point2D::zero{0, 0};
inline constexpr Point2D Point2D::minusOne{-1, -1};
inline constexpr Point2D Point2D::N{0, 1};
inline constexpr Point2D Point2D::NNE{1, 2};
inline constexpr Point2D Point2D::NE{1, 1};
inline constexpr Point2D Point2D::E{1, 0};
inline constexpr Point2D Point2D::SE{1, -1};
inline constexpr Point2D Point2D::SSE{1, -2};
inline constexpr Point2D Point2D::S{0, -1};
inline constexpr Point2D Point2D::SSW{-1, -2};
inline constexpr Point2D Point2D::SW{-1, -1};
inline constexpr Point2D Point2D::W{-1, 0};
inline constexpr Point2D Point2D::NW{-1, 1};
inline constexpr Point2D Point2D::NNW{-1, 2};

constexpr Point2D Point2D::FromDirection(DirectionTetra type) {
    switch (type) {
    case DirectionTetra::N:
        return N;
    case DirectionTetra::E:
        return E;
    case DirectionTetra::S:
        return S;
    case DirectionTetra::W:
        return W;
    }
    return zero;
}

namespace Detail {
inline constexpr Point2D kHexPoints[] = {Point2D::N, Point2D::NE, Point2D::SE, Point2D::S, Point2D::SW, Point2D::NW};
inline constexpr Point2D kCornerTetraPoints[] = {Point2D::NE, Point2D::SE, Point2D::SW, Point2D::NW};
inline constexpr Point2D kCornerHexPoints[] = {Point2D::NNE, Point2D::E, Point2D::SSE,
                                               Point2D::SSW, Point2D::W, Point2D::NNW};

template <typename T> constexpr const Point2D* DirectionTable(std::size_t& count) {
    if constexpr (std::is_same_v<T, DirectionHex>) {
        count = 6;
        return kHexPoints;
    } else if constexpr (std::is_same_v<T, DirectionCornerTetra>) {
        count = 4;
        return kCornerTetraPoints;
    } else if constexpr (std::is_same_v<T, DirectionCornerHex>) {
        count = 6;
        return kCornerHexPoints;
    } else {
        count = 0;
        return nullptr;
    }
}
} // namespace Detail

template <typename T> Point2D Point2D::FromDirection(T type) {
    if constexpr (std::is_same_v<T, DirectionTetra>) {
        return FromDirection(type);
    } else {
        std::size_t count = 0;
        const Point2D* table = Detail::DirectionTable<T>(count);
        if constexpr (std::is_enum_v<T>) {
            const auto index = static_cast<std::int64_t>(type);
            if (table != nullptr && index >= 0 && index < static_cast<std::int64_t>(count))
                return table[index];
        }
        throw std::invalid_argument("type must be direction enum type!");
    }
}

template <typename T> T Point2D::ToDirection() const {
    if constexpr (std::is_same_v<T, DirectionTetra>) {
        return ToDirection();
    } else {
        std::size_t count = 0;
        const Point2D* table = Detail::DirectionTable<T>(count);
        if constexpr (std::is_enum_v<T>) {
            for (std::size_t i = 0; i < count; ++i)
                if (table[i] == *this)
                    return static_cast<T>(i);
        }
        ThrowCannotConvert();
    }
}

template <typename T> Point2D Point2D::QuantifyVector(Vector2f source, Vector2f direction) {
    if constexpr (std::is_same_v<T, DirectionTetra>) {
        const float a = VectorBearing(direction - source);
        if ((a >= 315.0f && a <= 360.0f) || (a >= 0.0f && a < 45.0f))
            return N;
        if (a >= 45.0f && a < 135.0f)
            return E;
        if (a >= 135.0f && a < 225.0f)
            return S;
        if (a >= 225.0f && a < 315.0f)
            return W;
        return zero;
    } else if constexpr (std::is_same_v<T, DirectionHex>) {
        const float a = VectorBearing(direction - source);
        if ((a >= 330.0f && a <= 360.0f) || (a >= 0.0f && a < 30.0f))
            return N;
        if (a >= 30.0f && a < 90.0f)
            return NE;
        if (a >= 90.0f && a < 150.0f)
            return SE;
        if (a >= 150.0f && a < 210.0f)
            return S;
        if (a >= 210.0f && a < 270.0f)
            return SW;
        if (a >= 270.0f && a < 330.0f)
            return NW;
        return zero;
    } else {
        throw std::logic_error("Wrong type specified!");
    }
}

} // namespace Loomkit::Utils::Math

template <> struct std::hash<Loomkit::Utils::Math::Point2D> {
    std::size_t operator()(const Loomkit::Utils::Math::Point2D& point) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(point.GetHashCode()));
    }
};
