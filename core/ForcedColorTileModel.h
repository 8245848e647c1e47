#pragma once

#include "core/TileModel.h"

// A tile that only one colour may enter. Carries every Source, Destination and ForcedColor
// tile: for a destination the target is the colour of the path ending there; for a source it
// is 0 in generated levels and the path's colour in levels made with the editor.
class ForcedColorTileModel : public TileModel {
public:
    std::int32_t targetValue = 0;

    ForcedColorTileModel(std::int32_t id, Loomkit::Utils::Math::Point2D position, TileType tileType,
                         std::int32_t targetValue);

    bool CanFill(std::int32_t value) const override;
    std::int32_t parameter1() const override { return targetValue; }
};
