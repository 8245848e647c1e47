/*
 * Plain value record of one tile, which TileFactory turns into a live tile model and back.
 */
#pragma once

#include "core/Point2D.h"
#include "core/TileType.h"

#include <cstdint>

// A tile as stored in a level record.
struct SerializedTileModel {
    Loomkit::Utils::Math::Point2D position;
    std::int32_t id = -1;
    TileType tileType = TileType::Standard;
    // Meaning depends on tileType: for a teleport this is the paired tile's id.
    std::int32_t parameter1 = 0;
    // For a warp, a DirectionTetra value.
    std::int32_t parameter2 = 0;

    SerializedTileModel() = default;
    SerializedTileModel(TileType tileType, std::int32_t id, Loomkit::Utils::Math::Point2D position,
                        std::int32_t parameter1, std::int32_t parameter2)
        : position(position), id(id), tileType(tileType), parameter1(parameter1), parameter2(parameter2) {}

    bool operator==(const SerializedTileModel&) const = default;
};
