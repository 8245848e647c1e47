/*
 * Tracks the daily bonus through four stored values: the date and day of year of the last claim,
 * the bonus day reached and the position in the reward sequence. IsAvailable tests those values,
 * GetReward picks an entry and holds it in currentReward, and ClaimReward pays the held entry, so
 * it does nothing until GetReward has returned one.
 */
#include "economy/dailybonus/DailyBonusModel.h"

#include "engine/app/WallClock.h"

namespace Loomkit::DailyBonus {

DailyBonusModel::DailyBonusModel() {
    // The default 0 marks a first start; today is then stored as if already claimed.
    if (claimedDayOfYear.Value() == 0) {
        claimedDayOfYear.Value(Loom::WallClock::LocalDayOfYear());
        claimedDate.Value(Loom::WallClock::LocalDayNumber());
    }
}

bool DailyBonusModel::IsAvailable() const {
    if (Loom::WallClock::LocalDayOfYear() == claimedDayOfYear.Value())
        return false;
    // A clock set back before the last claim (a player moving the date) brings no second bonus.
    if (Loom::WallClock::LocalDayNumber() < claimedDate.Value())
        return false;
    if (claimedDay.Value() >= config->totalDays)
        return false;
    // With 3 rewards, a claimed index of 2 gives 3 < 3 and ends the sequence.
    return claimedRewardIndex.Value() + 1 < config->NumRewards();
}

const DailyBonusRewardData* DailyBonusModel::GetReward() {
    if (!IsAvailable())
        return nullptr;
    if (currentReward)
        return &*currentReward;
    // Owned skins are passed over for good: if entry 2 is an owned skin and entry 3 is hints, a
    // claim stores index 3.
    for (int i = claimedRewardIndex.Value() + 1; i < config->NumRewards(); ++i) {
        const DailyBonusRewardData& entry = *config->GetReward(i);
        if (entry.type == DailyBonusRewardType::Skin && economyModel->IsSkinUnlocked(entry.skinID))
            continue;
        currentReward = entry;
        currentReward->day = claimedDay.Value() + 1;
        currentReward->rewardIndex = i;
        return &*currentReward;
    }
    return nullptr;
}

bool DailyBonusModel::ClaimReward() {
    if (!currentReward)
        return false;
    // A copy, because the reset on the next line destroys the held entry.
    const DailyBonusRewardData entry = *currentReward;
    currentReward.reset();
    // Stored first: paying a skin restarts the level in play, and nothing may offer this day again.
    claimedDayOfYear.Value(Loom::WallClock::LocalDayOfYear());
    claimedDate.Value(Loom::WallClock::LocalDayNumber());
    claimedDay.Value(entry.day);
    claimedRewardIndex.Value(entry.rewardIndex);
    if (entry.type == DailyBonusRewardType::Skin) {
        if (economyModel->TryUnlockSkin(entry.skinID))
            economyModel->SetActiveSkin(entry.skinID);
    } else if (entry.type == DailyBonusRewardType::Hints) {
        economyModel->AddHints(entry.hintsAmount);
    }
    return true;
}

} // namespace Loomkit::DailyBonus
