/*
 * Keeps two colour slots and two tip id slots for a cell that paths may cross. Fill takes the
 * first free slot of each kind, and UnFill releases one colour and one tip id. The two kinds are
 * searched separately, so a tip's id and its colour need not sit in slots of the same rank.
 */
#include "core/MultilayerTileModel.h"

#include "engine/base/Log.h"

MultilayerTileModel::MultilayerTileModel(std::int32_t id, Loomkit::Utils::Math::Point2D position)
    : TileModel(id, position, TileType::Multilayer) {}

bool MultilayerTileModel::CanFill(std::int32_t) const {
    return value == 0 || value2 == 0;
}

void MultilayerTileModel::Fill(std::int32_t fillValue, std::int32_t tipID) {
    if (value == 0) {
        value = fillValue;
        lastChangedLayer2 = false;
    } else if (value2 == 0) {
        value2 = fillValue;
        lastChangedLayer2 = true;
    }
    // Ids use -1 as the free marker, while colours use 0.
    if (lastTipID == -1) {
        lastTipID = tipID;
    } else if (lastTipID2 == -1) {
        lastTipID2 = tipID;
    } else {
        Loom::Log::Error("Already filled!");
    }
}

void MultilayerTileModel::UnFill(std::int32_t unfillValue, std::int32_t tipID, bool force) {
    if (force) {
        value = 0;
        value2 = 0;
        lastTipID = -1;
        lastTipID2 = -1;
        return;
    }
    if (unfillValue != value && unfillValue != value2)
        Loom::Log::Error("Cant unfill not filled value!");
    // The second layer is tested first: with the same colour on both, the second is cleared.
    if (unfillValue == value2) {
        value2 = 0;
        lastChangedLayer2 = true;
    } else if (unfillValue == value) {
        value = 0;
        lastChangedLayer2 = false;
    }
    if (tipID != lastTipID && tipID != lastTipID2)
        Loom::Log::Error("Cannot unfill not filled tipID!");
    // The tip that stays moves into the first id slot.
    if (tipID != lastTipID2)
        lastTipID = lastTipID2;
    lastTipID2 = -1;
}
