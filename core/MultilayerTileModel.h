#pragma once

#include "core/TileModel.h"

// A two-layer cell that two paths may cross. Colours are not compacted when one layer is
// cleared (a remaining colour may stay in value2 while value is 0); tip ids are.
class MultilayerTileModel : public TileModel {
public:
    // Colour of the second layer; 0 when free.
    std::int32_t value2 = 0;
    // Id of the second tip to have entered; -1 when none.
    std::int32_t lastTipID2 = -1;
    // True when the latest Fill or UnFill changed the second layer.
    bool lastChangedLayer2 = false;

    MultilayerTileModel(std::int32_t id, Loomkit::Utils::Math::Point2D position);

    std::int32_t LastTipID() const override { return lastTipID2 != -1 ? lastTipID2 : lastTipID; }
    // Any colour while a layer is free (the same colour may enter twice).
    bool CanFill(std::int32_t value) const override;
    void Fill(std::int32_t value, std::int32_t tipID) override;
    void UnFill(std::int32_t value, std::int32_t tipID, bool force) override;
    bool IsFilled() const override { return value != 0 && value2 != 0; }
};
