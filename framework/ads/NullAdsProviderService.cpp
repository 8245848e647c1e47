/*
 * Fakes each ad with a routine that reports it as finished, keeping the handles of running ones in
 * pending.
 */
#include "framework/ads/NullAdsProviderService.h"

#include "engine/base/Log.h"
#include "framework/runtime/RoutineManager.h"

#include <algorithm>

namespace Loomkit::Ads {

NullAdsProviderService::~NullAdsProviderService() {
    // The routines use this object, so none may resume after it is gone.
    for (const Loom::RoutineHandle& handle : pending)
        handle.Stop();
}

bool NullAdsProviderService::TryShowAd(AdPlacement placement) {
    // Ended routines are dropped on the next request, which keeps the list short.
    std::erase_if(pending, [](const Loom::RoutineHandle& handle) { return !handle.IsRunning(); });
    pending.push_back(Runtime::RoutineManager::StartRoutine(CompleteAtEndOfFrame(placement)));
    Loom::Log::Info(std::string("[Ads] Fake ad shown. Placement: ") + ToString(placement) + ".");
    return true;
}

Loom::Routine NullAdsProviderService::CompleteAtEndOfFrame(AdPlacement placement) {
    // The wait lets AdsModel announce the start before the end arrives.
    co_await Loom::EndOfFrame();
    OnAdComplete.Dispatch(AdResultData(placement, AdResult::Finished, PROVIDER_ID));
}

} // namespace Loomkit::Ads
