#pragma once

#include <cstdint>
#include <string>

namespace Loomkit::CrossPromo {

// Where a promoted game's picture shows: the full window, or a banner in the marketplace tab, the
// result window or the settings window.
enum class CrossPromoPlacement : std::int32_t { Interstitial = 0, Market = 1, Result = 2, Settings = 3 };
// Which of a game's two pictures a placement shows.
enum class CrossPromoType : std::int32_t { Banner = 0, Interstitial = 1 };
// One game everywhere until it is pressed, or a fresh draw for every placement.
enum class CrossPromoRandomMode : std::int32_t { SameForAll = 0, RandomPerPlacement = 1 };

struct CrossPromoExtensions {
    static CrossPromoType GetCrossPromoType(CrossPromoPlacement placement) {
        return placement == CrossPromoPlacement::Interstitial ? CrossPromoType::Interstitial : CrossPromoType::Banner;
    }
    // The placement's name as analytics report it ("Market").
    static std::string Name(CrossPromoPlacement placement) {
        switch (placement) {
        case CrossPromoPlacement::Interstitial:
            return "Interstitial";
        case CrossPromoPlacement::Market:
            return "Market";
        case CrossPromoPlacement::Result:
            return "Result";
        case CrossPromoPlacement::Settings:
            return "Settings";
        }
        return std::to_string(static_cast<std::int32_t>(placement));
    }
};

} // namespace Loomkit::CrossPromo
