#pragma once

#include "core/TileModel.h"

// A warp cell on the board's edge: leaving it in warpDirection lands the tip on the target tile.
class WarpTileModel : public TileModel {
public:
    // Id of the tile on which a jump lands.
    std::int32_t targetID = -1;
    // N, E, S or W (or zero when made from an out-of-range stored value).
    Loomkit::Utils::Math::Point2D warpDirection;

    WarpTileModel(std::int32_t id, Loomkit::Utils::Math::Point2D position, std::int32_t targetID,
                  Loomkit::Utils::Math::Point2D warpDirection);

    std::int32_t parameter1() const override { return targetID; }
    // The DirectionTetra value of warpDirection (0 to 3); -1 when it is not a grid direction.
    std::int32_t parameter2() const override;
};
