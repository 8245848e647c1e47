#pragma once

#include "engine/routine/Routine.h"
#include "framework/ads/IAdsProviderService.h"

#include <vector>

namespace Loomkit::Ads {

// The provider of a platform without an ad service: every ad is ready and counts as watched at the
// end of the frame it was asked for in.
class NullAdsProviderService : public IAdsProviderService {
public:
    static constexpr const char* PROVIDER_ID = "null";

    ~NullAdsProviderService() override;

    void Init() override {}
    bool IsAdReady(AdPlacement) override { return true; }
    bool TryShowAd(AdPlacement placement) override;
    std::string ProviderID() const override { return PROVIDER_ID; }

private:
    Loom::Routine CompleteAtEndOfFrame(AdPlacement placement);
    std::vector<Loom::RoutineHandle> pending;
};

} // namespace Loomkit::Ads
