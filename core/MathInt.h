/*
 * Constexpr arithmetic helpers that keep no state, so they can also be used in constant
 * expressions.
 */
#pragma once

#include <cstdint>

namespace Loomkit::Utils::Math {

// Small integer helpers.
class MathInt {
public:
    // Both bounds are inclusive; min must not exceed max, because the lower bound is tested first.
    static constexpr std::int32_t Clamp(std::int32_t value, std::int32_t min, std::int32_t max) {
        if (value < min)
            return min;
        if (value > max)
            return max;
        return value;
    }
    static constexpr std::int64_t Max(std::int64_t first, std::int64_t second) {
        return first > second ? first : second;
    }
    static constexpr double Max(double first, double second) { return first > second ? first : second; }
    // Both ends count as inside; a NaN value gives false.
    static constexpr bool Contains(float value, float min, float max) { return min <= value && value <= max; }
    static constexpr std::int32_t Sign(std::int32_t value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }
};

} // namespace Loomkit::Utils::Math
