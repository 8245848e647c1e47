#pragma once

#include "framework/context/LoomSignal.h"

#include <string>

// What an ad's start and end say. The ads feature sits above the framework and dispatches these
// signals; they are declared here so the audio module can mute the music while an ad plays.
namespace Loomkit::Ads {

enum class AdPlacement { Level = 0, Hints = 1, Focus = 2, Banner = 3 };
enum class AdResult { Finished = 0, Skipped = 1, Failed = 2 };

const char* ToString(AdPlacement placement);
const char* ToString(AdResult result);

// Which placements pay the player (only the hints ad) and which interrupt play.
class IsRewardedExtension {
public:
    static bool IsRewarded(AdPlacement placement) { return placement == AdPlacement::Hints; }
    static bool IsInterstitial(AdPlacement placement) { return placement != AdPlacement::Hints; }
    static bool IsBanner(AdPlacement placement) { return placement == AdPlacement::Banner; }
};

// An ad started: where, and which provider shows it. Set once when made.
class AdShowData {
public:
    AdShowData() = default;
    AdShowData(AdPlacement placement, std::string provider) : placement(placement), provider(std::move(provider)) {}
    AdPlacement placement = AdPlacement::Level;
    std::string provider;
};

// An ad ended: where, how, and which provider showed it. Set once when made.
class AdResultData {
public:
    AdResultData() = default;
    AdResultData(AdPlacement placement, AdResult result, std::string provider)
        : placement(placement), result(result), provider(std::move(provider)) {}
    AdPlacement placement = AdPlacement::Level;
    AdResult result = AdResult::Failed;
    std::string provider;
};

class AdShownSignal : public Context::LoomSignal<AdShowData> {};
class AdCompleteSignal : public Context::LoomSignal<AdResultData> {};

} // namespace Loomkit::Ads
