#pragma once

#include "framework/config/AbstractConfig.h"

#include <string>
#include <vector>

namespace Loomkit::DailyBonus {

enum class DailyBonusRewardType { Hints = 0, Skin = 1 };

// Marks, for authoring tools, the reward fields a reward type uses; it changes nothing at run time.
class DailyBonusRewardParamAttribute {
public:
    explicit DailyBonusRewardParamAttribute(std::string rewardType) : rewardType(std::move(rewardType)) {}
    std::string rewardType;
};

// One entry of the authored sequence. `day` and `rewardIndex` are filled in when it is offered.
class DailyBonusRewardData {
public:
    DailyBonusRewardType type = DailyBonusRewardType::Hints;
    // Skin entries: the skin granted.
    std::string skinID;
    // Hints entries: how many hints.
    int hintsAmount = 0;
    int day = 0;
    int rewardIndex = 0;

    template <typename Fields> void VisitFields(Fields& fields) {
        int kind = static_cast<int>(type);
        fields.Required("type", kind)("skinID", skinID)("hintsAmount", hintsAmount);
        type = static_cast<DailyBonusRewardType>(kind);
    }
};

// The bonus days and the rewards in the order they are offered.
class DailyBonusConfig : public Config::JsonConfig<DailyBonusConfig> {
public:
    // Bonus days in all; at least 2 (the timeline's bar divides by totalDays - 1).
    int totalDays = 7;
    std::vector<DailyBonusRewardData> rewards;

    int TotalDays() const { return totalDays; }
    int NumRewards() const { return static_cast<int>(rewards.size()); }
    // None for an index outside the sequence.
    const DailyBonusRewardData* GetReward(int index) const {
        return index < 0 || index >= NumRewards() ? nullptr : &rewards[static_cast<std::size_t>(index)];
    }

    template <typename Fields> void VisitFields(Fields& fields) { fields("totalDays", totalDays)("rewards", rewards); }
};

} // namespace Loomkit::DailyBonus
