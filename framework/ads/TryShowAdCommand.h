#pragma once

#include "framework/ads/AdsConfig.h"
#include "framework/ads/AdsSignals.h"
#include "framework/ads/IAdsModel.h"
#include "framework/analytics/IAnalyticsService.h"
#include "framework/context/InjectionBinder.h"
#include "framework/context/LoomCommand.h"
#include "framework/startup/AsyncLoader.h"

namespace Loomkit::Ads {

// A request for an ad. The rewarded placement (the no-hints window's offer) shows one: the busy
// overlay covers the screen while it plays (the ad's end hides it again) and the player is paid
// when it ends. Requests for the interrupting placements show nothing in this game, so neither the
// pacing of AdsConfig nor the rating prompt has a say here yet.
class TryShowAdCommand : public Context::LoomCommand {
public:
    AdPlacement placement = AdPlacement::Level;
    IAdsModel* adsModel = nullptr;
    AdsConfig* adsConfig = nullptr;
    Analytics::IAnalyticsService* analyticsService = nullptr;
    Startup::ShowAsyncLoaderSignal* showAsyncLoader = nullptr;
    // Takes the overlay away again when the provider refuses to start the ad.
    Startup::HideAsyncLoaderSignal* hideAsyncLoader = nullptr;
    void Inject(Context::Injector& inject) override {
        inject(placement)(adsModel)(adsConfig)(analyticsService)(showAsyncLoader)(hideAsyncLoader);
    }
    void Execute() override;
};

} // namespace Loomkit::Ads
