// Which bonus is offered on which calendar day: not on the first day, the next entry on each later
// day whatever the gap, skins already owned skipped, the end of the sequence, the year's wrap and
// a clock set back.
#include "economy/dailybonus/DailyBonusModel.h"

#include "engine/app/WallClock.h"
#include "engine/store/MemoryStore.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Loomkit::DailyBonus;

namespace {

class DailyBonusTest : public Loom::Testing::EngineFixture {
protected:
    Loom::ScopedSharedStore shared{std::make_unique<Loom::MemoryStore>()};
    Loomkit::Economy::EconomyConfig economyConfig;
    Loomkit::Economy::ActiveSkinChangedSignal skinChanged;
    DailyBonusConfig config;
    std::unique_ptr<Loomkit::Economy::EconomyModel> economy;
    std::unique_ptr<DailyBonusModel> bonus;

    void SetUp() override {
        EngineFixture::SetUp();
        economyConfig.skinItems = {{"forest", ""}, {"ocean", ""}};
        config.totalDays = 4;
        auto hints = [](int amount) {
            DailyBonusRewardData entry;
            entry.hintsAmount = amount;
            return entry;
        };
        DailyBonusRewardData skin;
        skin.type = DailyBonusRewardType::Skin;
        skin.skinID = "forest";
        config.rewards = {hints(1), skin, hints(2), hints(3), hints(4)};
        OnDay("2027-03-01T10:00");
        Start();
    }
    void TearDown() override {
        bonus.reset();
        economy.reset();
        Loom::WallClock::Reset();
        EngineFixture::TearDown();
    }
    static void OnDay(const char* date) { Loom::WallClock::Set(*Loom::WallClock::ParseIso8601(date)); }
    // A start of the game: the models made anew over what is stored.
    void Start() {
        bonus.reset();
        economy.reset();
        economy = std::make_unique<Loomkit::Economy::EconomyModel>();
        economy->economyConfig = &economyConfig;
        economy->activeSkinChanged = &skinChanged;
        bonus = std::make_unique<DailyBonusModel>();
        bonus->economyModel = economy.get();
        bonus->config = &config;
    }
    // Starts on `date` and claims what is offered; the offered day and entry, or (-1, -1).
    std::pair<int, int> ClaimOn(const char* date) {
        OnDay(date);
        Start();
        const DailyBonusRewardData* entry = bonus->GetReward();
        if (!entry) {
            EXPECT_FALSE(bonus->ClaimReward());
            return {-1, -1};
        }
        EXPECT_EQ(bonus->Day(), entry->day);
        const std::pair<int, int> offered{entry->day, entry->rewardIndex};
        EXPECT_TRUE(bonus->ClaimReward());
        EXPECT_FALSE(bonus->IsAvailable()); // once a day
        return offered;
    }
};

TEST_F(DailyBonusTest, DaysOfferTheSequenceInOrderFromTheDayAfterTheFirstStart) {
    struct Case {
        const char* date;
        std::pair<int, int> offered; // (bonus day, entry index)
        int hints;
    };
    const Case cases[] = {
        {"2027-03-01T23:59", {-1, -1}, 1}, // the first day: the new player's hint only
        {"2027-03-02T00:00", {1, 0}, 2},   // the next calendar day, from its first minute
        {"2027-03-02T18:00", {-1, -1}, 2}, // a second start that day
        {"2027-03-06T09:00", {2, 1}, 2},   // four days without playing: the next day, no catch-up
        {"2027-03-07T09:00", {3, 2}, 4},
        {"2027-03-08T09:00", {4, 3}, 7},   // totalDays reached
        {"2027-03-09T09:00", {-1, -1}, 7}, // over for good, though entries remain
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(ClaimOn(c.date), c.offered);
        EXPECT_EQ(economy->NumHints(), c.hints);
    }
    EXPECT_TRUE(economy->IsSkinUnlocked("forest"));
}

TEST_F(DailyBonusTest, ASkinRewardIsWornAtOnce) {
    ClaimOn("2027-03-02");
    std::vector<std::string> worn;
    const auto connection = skinChanged.AddListener([&](const std::string& id) { worn.push_back(id); });
    EXPECT_EQ(ClaimOn("2027-03-03"), std::make_pair(2, 1));
    EXPECT_EQ(economy->ActiveSkin(), "forest");
    EXPECT_EQ(worn, std::vector<std::string>{"forest"});
}

TEST_F(DailyBonusTest, ASkinAlreadyOwnedIsSkippedAndTheDayMovesOnByOne) {
    economy->TryUnlockSkin("forest");
    economy->Flush();
    EXPECT_EQ(ClaimOn("2027-03-02"), std::make_pair(1, 0));
    EXPECT_EQ(ClaimOn("2027-03-03"), std::make_pair(2, 2));
    EXPECT_EQ(ClaimOn("2027-03-04"), std::make_pair(3, 3));
}

TEST_F(DailyBonusTest, OnlyOwnedSkinsLeftIsAvailableWithNothingToOffer) {
    DailyBonusRewardData skin;
    skin.type = DailyBonusRewardType::Skin;
    skin.skinID = "ocean";
    config.rewards = {skin};
    economy->TryUnlockSkin("ocean");
    OnDay("2027-03-02");
    Start();
    EXPECT_TRUE(bonus->IsAvailable());
    EXPECT_EQ(bonus->GetReward(), nullptr);
    EXPECT_FALSE(bonus->ClaimReward());
}

TEST_F(DailyBonusTest, TheYearsEndComparesOnlyTheDayOfTheYear) {
    OnDay("2027-12-30");
    Start(); // a first start late in the year
    EXPECT_EQ(ClaimOn("2027-12-31"), std::make_pair(1, 0)); // day 365
    EXPECT_EQ(ClaimOn("2028-01-01"), std::make_pair(2, 1)); // day 1 of the next year
    // A year later on the same day of the year: nothing that day, the next day goes on.
    EXPECT_EQ(ClaimOn("2029-01-01"), std::make_pair(-1, -1));
    EXPECT_EQ(ClaimOn("2029-01-02"), std::make_pair(3, 2));
}

TEST_F(DailyBonusTest, AClockSetBackNeitherOffersAgainNorLosesTheCounter) {
    EXPECT_EQ(ClaimOn("2027-03-05"), std::make_pair(1, 0));
    for (const char* earlier : {"2027-03-04T23:59", "2027-03-01", "2026-12-31"}) {
        SCOPED_TRACE(earlier);
        EXPECT_EQ(ClaimOn(earlier), std::make_pair(-1, -1));
        EXPECT_EQ(bonus->claimedDay.Value(), 1);
    }
    // The clock put right again: the next day in the sequence.
    EXPECT_EQ(ClaimOn("2027-03-06"), std::make_pair(2, 1));
}

TEST_F(DailyBonusTest, AnUnclaimedOfferIsTheSameEntryUntilClaimed) {
    OnDay("2027-03-02");
    Start();
    const DailyBonusRewardData* first = bonus->GetReward();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(bonus->GetReward(), first);
    Start(); // not claimed: the next start offers it again
    EXPECT_EQ(bonus->GetReward()->rewardIndex, 0);
    EXPECT_EQ(bonus->claimedRewardIndex.Value(), -1);
}

} // namespace
