#pragma once

#include "core/Point2D.h"

#include <cstdint>

// A tip as stored in a level record: it stands on its source tile.
struct SerializedTipModel {
    std::int32_t id = -1;
    Loomkit::Utils::Math::Point2D position;
    std::int32_t value = 0;

    SerializedTipModel() = default;
    SerializedTipModel(std::int32_t id, std::int32_t value, Loomkit::Utils::Math::Point2D position)
        : id(id), position(position), value(value) {}

    bool operator==(const SerializedTipModel&) const = default;
};
