#pragma once

#include <cstdint>

namespace Loomkit::Utils::Math {

// The four grid directions the game plays with, clockwise from north.
enum class DirectionTetra : std::int32_t { N = 0, E = 1, S = 2, W = 3 };
// The four diagonal directions, clockwise from north-east.
enum class DirectionCornerTetra : std::int32_t { NE = 0, SE = 1, SW = 2, NW = 3 };
// The six neighbours of a hexagonal cell, clockwise from north.
enum class DirectionHex : std::int32_t { N = 0, NE = 1, SE = 2, S = 3, SW = 4, NW = 5 };
// The six corner directions of a hexagonal cell, clockwise from north-north-east.
enum class DirectionCornerHex : std::int32_t { NNE = 0, E = 1, SSE = 2, SSW = 3, W = 4, NNW = 5 };

} // namespace Loomkit::Utils::Math
