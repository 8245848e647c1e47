#pragma once

#include "core/Point2D.h"

#include <cstdint>

// One step of one tip by ids, as stored in level records and hint lists. A value type:
// DeepClone returns a copy.
struct SerializedGameplayEventData {
    std::int32_t tipID = -1;
    // Tile ids; -1 for none.
    std::int32_t sourceID = -1;
    Loomkit::Utils::Math::Point2D direction;
    std::int32_t destinationID = -1;
    std::int32_t secondaryDestinationID = -1;
    // Display size of this step when shown as a hint; 1 when made from a move.
    float hintSize = 1.0f;

    SerializedGameplayEventData DeepClone() const { return *this; }
    bool operator==(const SerializedGameplayEventData&) const = default;
};
