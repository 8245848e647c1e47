#pragma once

#include "economy/dailybonus/DailyBonusConfig.h"
#include "economy/economy/EconomyModel.h"
#include "framework/context/InjectionBinder.h"
#include "framework/prefs/CustomPP.h"

#include <optional>

namespace Loomkit::DailyBonus {

// Once a calendar day, from the day after the first start, the next reward of the sequence; the
// day counter and the position in the sequence only ever move on.
class DailyBonusModel {
public:
    static constexpr const char* CLAIMED_REWARD_INDEX_KEY = "DailyBonus.ClaimedRewardIndex";
    static constexpr const char* CLAIMED_DAY_KEY = "DailyBonus.ClaimedDay";
    static constexpr const char* DAY_OF_YEAR_KEY = "DailyBonus.DayOfYear";
    // The local date of the last claim (or of the first start) as a day number: a clock set back
    // before it offers nothing, whatever the day of the year says.
    static constexpr const char* CLAIMED_DATE_KEY = "DailyBonus.ClaimedDate";

    Economy::EconomyModel* economyModel = nullptr;
    DailyBonusConfig* config = nullptr;
    void Inject(Context::Injector& inject) { inject(economyModel)(config); }

    Prefs::IntPP claimedRewardIndex{CLAIMED_REWARD_INDEX_KEY, -1};
    Prefs::IntPP claimedDay{CLAIMED_DAY_KEY, 0};
    Prefs::IntPP claimedDayOfYear{DAY_OF_YEAR_KEY, 0};
    Prefs::IntPP claimedDate{CLAIMED_DATE_KEY, 0};

    DailyBonusModel();

    bool IsAvailable() const;
    // The bonus day on offer, -1 when none.
    int Day() const { return IsAvailable() ? claimedDay.Value() + 1 : -1; }
    int TotalDays() const { return config->totalDays; }
    // The entry on offer (the same one until claimed), or none.
    const DailyBonusRewardData* GetReward();
    bool ClaimReward();

private:
    std::optional<DailyBonusRewardData> currentReward;
};

} // namespace Loomkit::DailyBonus
