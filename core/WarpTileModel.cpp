/*
 * Keeps a warp's target and direction, and turns the direction back into its stored number.
 */
#include "core/WarpTileModel.h"

#include "core/LevelModel.h"

WarpTileModel::WarpTileModel(std::int32_t id, Loomkit::Utils::Math::Point2D position, std::int32_t targetID,
                             Loomkit::Utils::Math::Point2D warpDirection)
    : TileModel(id, position, TileType::Warp), targetID(targetID), warpDirection(warpDirection) {}

std::int32_t WarpTileModel::parameter2() const {
    // Checked first, because ToDirection is only asked about valid directions.
    if (!LevelModel::ValidateDirection(warpDirection))
        return -1;
    return static_cast<std::int32_t>(warpDirection.ToDirection());
}
