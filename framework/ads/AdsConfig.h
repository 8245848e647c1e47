#pragma once

#include "framework/audio/AdSignals.h"
#include "framework/config/AbstractConfig.h"

#include <string>
#include <vector>

namespace Loomkit::Ads {

// Pacing of the interrupting placements (levels, returning to the game); rewarded ads are never paced.
class AdsConfig : public Config::JsonConfig<AdsConfig> {
public:
    // Seconds after an ad (of any kind) before an interrupting one may show.
    float interstitialCooldown = 60.0f;
    // Levels completed before the first interrupting ad.
    int levelsBeforeFirstInterstitial = 5;

    template <typename Fields> void VisitFields(Fields& fields) {
        fields("interstitialCooldown", interstitialCooldown)("levelsBeforeFirstInterstitial",
                                                             levelsBeforeFirstInterstitial);
    }
};

// One placement's identifiers at the mediation service.
class AdPlacementData {
public:
    AdPlacement placement = AdPlacement::Hints;
    std::string androidID;
    std::string iOSID;
    // The identifier on this platform.
    const std::string& ID() const { return androidID; }

    template <typename Fields> void VisitFields(Fields& fields) {
        int kind = static_cast<int>(placement);
        fields("placement", kind)("androidID", androidID)("iOSID", iOSID);
        placement = static_cast<AdPlacement>(kind);
    }
};

// The application's identifiers at the mediation service and its placements.
class AdsProviderConfig : public Config::JsonConfig<AdsProviderConfig> {
public:
    std::string androidAppID;
    std::string iOSAppID;
    std::vector<AdPlacementData> placements;

    const std::string& AppID() const { return androidAppID; }
    const std::vector<AdPlacementData>& Placements() const { return placements; }
    bool PlacementExists(AdPlacement placement) const { return GetAdPlacementData(placement) != nullptr; }
    const AdPlacementData* GetAdPlacementData(AdPlacement placement) const;
    const AdPlacementData* GetAdPlacementData(const std::string& placementID) const;

    template <typename Fields> void VisitFields(Fields& fields) {
        fields("androidAppID", androidAppID)("iOSAppID", iOSAppID)("placements", placements);
    }
};

} // namespace Loomkit::Ads
