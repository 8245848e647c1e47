#pragma once

#include "core/EnumExtensions.h"

#include <cstdint>

// The kind of a board cell. Empty is never held by a tile object: a cell without a tile is empty.
enum class TileType : std::int32_t {
    Empty = 0,
    Standard = 1,
    Source = 2,
    Destination = 3,
    Multilayer = 4,
    ForcedColor = 5,
    Teleport = 6,
    Warp = 7,
    Star = 8,
};

template <> struct Loomkit::Utils::Extensions::EnumMemberCount<TileType> : std::integral_constant<std::int32_t, 9> {};
