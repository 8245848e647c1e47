#pragma once

namespace Loomkit::Ads {

// When the last rewarded ad started and ended (seconds since the application started): those
// times pace the other placements, so an interrupting ad never follows a rewarded one at once.
class RewardedSafeguard {
public:
    float showRewardedTime = 0.0f;
    float completeRewardedTime = 0.0f;
    bool isShowing = false;

    void RewardedShown();
    void RewardedComplete();
};

} // namespace Loomkit::Ads
