/*
 * Turns tips into plain records of id, value and position and back again, both forms of creation
 * ending in the same constructor call.
 */
#pragma once

#include "core/Point2D.h"
#include "core/SerializedTipModel.h"
#include "core/TipModel.h"

#include <cstdint>
#include <memory>

class TipFactory {
public:
    static std::unique_ptr<TipModel> CreateTipModel(std::int32_t id, std::int32_t value,
                                                    Loomkit::Utils::Math::Point2D position) {
        return std::make_unique<TipModel>(id, value, position);
    }
    static std::unique_ptr<TipModel> CreateTipModel(const SerializedTipModel& serializedTipModel) {
        /* The record's current position becomes the new tip's position, so a stored tip resumes
           where it stood. */
        return CreateTipModel(serializedTipModel.id, serializedTipModel.value, serializedTipModel.position);
    }
    static SerializedTipModel SerializeTipModel(const TipModel& tipModel) {
        return {tipModel.id, tipModel.value, tipModel.position};
    }
};
