#pragma once

#include "core/IDeepCloneable.h"
#include "core/Point2D.h"
#include "core/TileType.h"

#include <cstdint>
#include <memory>

// One tile of the board. Every kind decides for itself whether a colour may enter and how
// entering and leaving change it. Colours are positive; 0 means none. Ids: -1 means none.
class TileModel : public Loomkit::Utils::Extensions::IDeepCloneable<TileModel> {
public:
    Loomkit::Utils::Math::Point2D position;
    std::int32_t id = -1;
    TileType tileType = TileType::Standard;
    // Colour that currently fills the tile; 0 when unfilled.
    std::int32_t value = 0;
    // Id of the tip that filled the tile; -1 when none.
    std::int32_t lastTipID = -1;

    TileModel(std::int32_t id, Loomkit::Utils::Math::Point2D position, TileType tileType);
    ~TileModel() override = default;

    // A fresh tile of the same kind and parameters; the fill state is not copied.
    std::unique_ptr<TileModel> DeepClone() const override;
    virtual std::int32_t LastTipID() const { return lastTipID; }
    // True while the tile is unfilled; the offered colour is not looked at.
    virtual bool CanFill(std::int32_t value) const;
    virtual void Fill(std::int32_t value, std::int32_t tipID);
    // Clears the colour; the tip id is cleared when forced or when it matches, otherwise
    // "Wrong tip id!" is logged and the id stays.
    virtual void UnFill(std::int32_t value, std::int32_t tipID, bool force);
    virtual bool IsFilled() const { return value != 0; }
    // The two kind parameters as stored in level records (0 for plain tiles).
    virtual std::int32_t parameter1() const { return 0; }
    virtual std::int32_t parameter2() const { return 0; }
};
