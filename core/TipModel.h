#pragma once

#include "core/IDeepCloneable.h"
#include "core/Point2D.h"

#include <cstdint>
#include <memory>

// The moving head of one coloured path.
class TipModel : public Loomkit::Utils::Extensions::IDeepCloneable<TipModel> {
public:
    std::int32_t id = -1;
    // The cell the tip stands on; the rules move it.
    Loomkit::Utils::Math::Point2D position;
    std::int32_t value = 0;

    TipModel(std::int32_t id, std::int32_t value, Loomkit::Utils::Math::Point2D position)
        : id(id), position(position), value(value) {}

    // Same id, colour and current position.
    std::unique_ptr<TipModel> DeepClone() const override { return std::make_unique<TipModel>(id, value, position); }
};
