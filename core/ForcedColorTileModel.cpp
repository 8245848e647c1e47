/*
 * Narrows the base tile's fill test: the base must agree and the offered value must equal
 * targetValue, so a target of 3 refuses 2.
 */
#include "core/ForcedColorTileModel.h"

ForcedColorTileModel::ForcedColorTileModel(std::int32_t id, Loomkit::Utils::Math::Point2D position, TileType tileType,
                                           std::int32_t targetValue)
    : TileModel(id, position, tileType), targetValue(targetValue) {}

bool ForcedColorTileModel::CanFill(std::int32_t offered) const {
    return TileModel::CanFill(offered) && offered == targetValue;
}
