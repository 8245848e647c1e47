#pragma once

#include "framework/audio/AdSignals.h"

namespace Loomkit::Ads {

class IAdsModel {
public:
    virtual ~IAdsModel() = default;
    virtual void Init() = 0;
    // With `ignoreFill` a rewarded placement counts as showable whether or not an ad is loaded.
    virtual bool CanShow(AdPlacement placement, bool ignoreFill) = 0;
    virtual bool TryShowAd(AdPlacement placement) = 0;
};

} // namespace Loomkit::Ads
