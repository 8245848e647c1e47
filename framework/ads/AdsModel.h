#pragma once

#include "framework/ads/AdsConfig.h"
#include "framework/ads/IAdsModel.h"
#include "framework/ads/IAdsProviderService.h"
#include "framework/ads/RewardedSafeguard.h"
#include "framework/context/InjectionBinder.h"

namespace Loomkit::Ads {

// Between the game and the ad provider: only the rewarded placement shows, and its start and end
// are announced through the ad signals.
class AdsModel : public IAdsModel {
public:
    IAdsProviderService* adsProvider = nullptr;
    AdsConfig* config = nullptr;
    AdShownSignal* adShown = nullptr;
    AdCompleteSignal* adComplete = nullptr;
    void Inject(Context::Injector& inject) { inject(adsProvider)(config)(adShown)(adComplete); }

    void Init() override;
    bool CanShow(AdPlacement placement, bool ignoreFill) override;
    bool TryShowAd(AdPlacement placement) override;

    const RewardedSafeguard& Safeguard() const { return rewardedSafeguard; }

private:
    void OnAdComplete(const AdResultData& data);

    RewardedSafeguard rewardedSafeguard;
    Loom::Connection completeHandle;
    bool subscribed = false;
};

} // namespace Loomkit::Ads
