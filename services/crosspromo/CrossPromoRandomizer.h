#pragma once

#include "services/crosspromo/CrossPromoConfig.h"

#include <optional>
#include <string>

namespace Loomkit::CrossPromo {

// Chooses the game a placement shows (a copy: the configuration may be replaced meanwhile).
class ICrossPromoRandomizer {
public:
    virtual ~ICrossPromoRandomizer() = default;
    virtual std::optional<CrossPromoData> GetData() = 0;
};

namespace CrossPromoRandomizer {

// Draws among the games that are ready and not pressed, by their weights.
class BaseCrossPromoRandomizer : public ICrossPromoRandomizer {
public:
    BaseCrossPromoRandomizer(CrossPromoConfig& config, const CrossPromoSave& save) : config(config), save(save) {}

protected:
    std::optional<CrossPromoData> GetRandomData();

    CrossPromoConfig& config;
    const CrossPromoSave& save;
};

// One game everywhere until it is pressed.
class SameForAll final : public BaseCrossPromoRandomizer {
public:
    using BaseCrossPromoRandomizer::BaseCrossPromoRandomizer;
    std::optional<CrossPromoData> GetData() override;

private:
    // The game shown everywhere, by name: its data is looked up again in the configuration.
    std::optional<std::string> currentData;
};

// A fresh draw for every placement.
class RandomPerPlacement final : public BaseCrossPromoRandomizer {
public:
    using BaseCrossPromoRandomizer::BaseCrossPromoRandomizer;
    std::optional<CrossPromoData> GetData() override { return GetRandomData(); }
};

} // namespace CrossPromoRandomizer
} // namespace Loomkit::CrossPromo
