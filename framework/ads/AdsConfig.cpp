/*
 * Looks up a placement's entry by kind or identifier with a linear scan; the first match wins, and
 * nullptr means none.
 */
#include "framework/ads/AdsConfig.h"

namespace Loomkit::Ads {

// The result points into `placements`, so changing that list can invalidate it.
const AdPlacementData* AdsProviderConfig::GetAdPlacementData(AdPlacement placement) const {
    for (const AdPlacementData& data : placements)
        if (data.placement == placement)
            return &data;
    return nullptr;
}

const AdPlacementData* AdsProviderConfig::GetAdPlacementData(const std::string& placementID) const {
    for (const AdPlacementData& data : placements)
        if (data.androidID == placementID)
            return &data;
    return nullptr;
}

} // namespace Loomkit::Ads
