#pragma once

#include "core/TileModel.h"

// One end of a teleport pair: entering it puts the tip on the paired tile. Both ends are
// always filled and emptied together.
class TeleportTileModel : public TileModel {
public:
    // Id of the paired teleport tile.
    std::int32_t targetID = -1;

    TeleportTileModel(std::int32_t id, Loomkit::Utils::Math::Point2D position, std::int32_t targetID);

    std::int32_t parameter1() const override { return targetID; }
};
