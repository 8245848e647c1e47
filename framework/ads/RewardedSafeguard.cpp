/*
 * Stamps a rewarded ad's start and end with the application clock; isShowing holds true between
 * the two.
 */
#include "framework/ads/RewardedSafeguard.h"

#include "engine/app/Time.h"

namespace Loomkit::Ads {

void RewardedSafeguard::RewardedShown() {
    showRewardedTime = Loom::Time::time();
    isShowing = true;
}

void RewardedSafeguard::RewardedComplete() {
    completeRewardedTime = Loom::Time::time();
    isShowing = false;
}

} // namespace Loomkit::Ads
