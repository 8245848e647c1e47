/*
 * Builds the tile with its type fixed to Teleport.
 */
#include "core/TeleportTileModel.h"

TeleportTileModel::TeleportTileModel(std::int32_t id, Loomkit::Utils::Math::Point2D position, std::int32_t targetID)
    : TileModel(id, position, TileType::Teleport), targetID(targetID) {}
