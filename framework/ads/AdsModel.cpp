/*
 * Lets an ad through only for a rewarded placement the provider has ready, and turns the
 * provider's callbacks into signals. Init has to run before the first show, or an ad's end reaches
 * neither the safeguard nor the listeners of adComplete.
 */
#include "framework/ads/AdsModel.h"

namespace Loomkit::Ads {

void AdsModel::Init() {
    if (subscribed)
        return;
    completeHandle = adsProvider->OnAdComplete.Add([this](AdResultData data) { OnAdComplete(data); });
    subscribed = true;
}

bool AdsModel::CanShow(AdPlacement placement, bool ignoreFill) {
    if (!IsRewardedExtension::IsRewarded(placement))
        return false;
    return ignoreFill || adsProvider->IsAdReady(placement);
}

bool AdsModel::TryShowAd(AdPlacement placement) {
    if (!CanShow(placement, false))
        return false;
    // The provider can still refuse here; returning first leaves the safeguard and adShown
    // untouched.
    if (!adsProvider->TryShowAd(placement))
        return false;
    if (IsRewardedExtension::IsRewarded(placement))
        rewardedSafeguard.RewardedShown();
    adShown->Dispatch(AdShowData(placement, adsProvider->ProviderID()));
    return true;
}

void AdsModel::OnAdComplete(const AdResultData& data) {
    if (IsRewardedExtension::IsRewarded(data.placement))
        rewardedSafeguard.RewardedComplete();
    adComplete->Dispatch(data);
}

} // namespace Loomkit::Ads
