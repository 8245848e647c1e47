#include "framework/ads/TryShowAdCommand.h"

#include "engine/base/Log.h"

namespace Loomkit::Ads {

void TryShowAdCommand::Execute() {
    if (!IsRewardedExtension::IsRewarded(placement))
        return;
    if (!adsModel->CanShow(placement, false)) {
        Loom::Log::Info(std::string("[Ads] No ad ready. Placement: ") + ToString(placement) + ".");
        return;
    }
    // The overlay first, so it is up before the ad's start mutes the music and stays until its end.
    showAsyncLoader->Dispatch();
    if (!adsModel->TryShowAd(placement)) {
        Loom::Log::Warning(std::string("[Ads] The ad did not start. Placement: ") + ToString(placement) + ".");
        hideAsyncLoader->Dispatch();
    }
}

} // namespace Loomkit::Ads
