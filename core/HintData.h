#pragma once

#include "core/Point2D.h"

#include <cstdint>

// One hint: a step to take (direction, from the tile the tip stands on) or, with direction
// (0, 0) and size 0, a cut at a tile. "No hint" is an empty std::optional<HintData>.
struct HintData {
    Loomkit::Utils::Math::Point2D direction;
    std::int32_t targetTileID = -1;
    // Drawing size of a step hint (1 or more); 0 for a cut hint.
    float size = 0.0f;

    HintData() = default;
    HintData(std::int32_t targetTileID, Loomkit::Utils::Math::Point2D direction, float size)
        : direction(direction), targetTileID(targetTileID), size(size) {}

    bool operator==(const HintData&) const = default;
    bool Equals(const HintData& other) const { return *this == other; }
};
