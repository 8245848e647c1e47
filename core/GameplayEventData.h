#pragma once

#include "core/Point2D.h"

class TipModel;
class TileModel;

// One step of one tip, forward or backward. Points at the level's tip and tiles without
// owning them. A backward record has the tile being left as source and the tile returned to
// as destination; for a teleport passage taken back the tip lands on secondaryDestination.
struct GameplayEventData {
    TipModel* tip = nullptr;
    TileModel* source = nullptr;
    Loomkit::Utils::Math::Point2D direction;
    // The tile entered: the neighbour, the landing tile of a warp, or the entry teleport.
    TileModel* destination = nullptr;
    // For a teleport passage the exit teleport, on which the tip lands; otherwise null.
    TileModel* secondaryDestination = nullptr;
    // True when the destination is a two-layer tile and this step filled (or, backwards,
    // cleared) its second layer.
    bool layer2 = false;

    bool operator==(const GameplayEventData&) const = default;
};
