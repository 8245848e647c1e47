#pragma once

#include "engine/base/CallbackList.h"
#include "framework/audio/AdSignals.h"

#include <string>

namespace Loomkit::Ads {

// An ad mediation service: whether an ad is ready, showing one, and telling how it ended.
class IAdsProviderService {
public:
    virtual ~IAdsProviderService() = default;
    Loom::CallbackList<AdResultData> OnAdComplete;
    virtual void Init() = 0;
    virtual bool IsAdReady(AdPlacement placement) = 0;
    // True when the ad started; OnAdComplete follows when it ends.
    virtual bool TryShowAd(AdPlacement placement) = 0;
    virtual std::string ProviderID() const = 0;
};

} // namespace Loomkit::Ads
