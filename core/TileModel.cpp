/*
 * Default behaviour of a tile: a single colour fills it, and the tip that brought the colour is
 * remembered.
 */
#include "core/TileModel.h"

#include "core/TileFactory.h"
#include "engine/base/Log.h"

TileModel::TileModel(std::int32_t id, Loomkit::Utils::Math::Point2D position, TileType tileType)
    : position(position), id(id), tileType(tileType) {}

std::unique_ptr<TileModel> TileModel::DeepClone() const {
    // Asks the virtual parameter getters, so a derived kind is rebuilt with its own parameters.
    return TileFactory::CreateTileModel(tileType, id, position, parameter1(), parameter2());
}

bool TileModel::CanFill(std::int32_t) const {
    return value == 0;
}

void TileModel::Fill(std::int32_t fillValue, std::int32_t tipID) {
    value = fillValue;
    lastTipID = tipID;
}

void TileModel::UnFill(std::int32_t, std::int32_t tipID, bool force) {
    value = 0;
    if (force || tipID == lastTipID)
        lastTipID = -1;
    else
        Loom::Log::Error("Wrong tip id!");
}
