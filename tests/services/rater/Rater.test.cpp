// When the rating prompt may show: its limits per day, in all, by completed levels, and for good
// after a rate button; the offer as the level after a won one loads.
#include "engine/app/WallClock.h"
#include "engine/base/Log.h"
#include "services/rater/AndroidRaterService.h"
#include "services/rater/RaterModel.h"
#include "tests/progression/levelpacks/LevelPacksFixture.h"

#include <gtest/gtest.h>

using namespace Loomkit::Rater;

namespace {

class CountingRaterService : public IRaterService {
public:
    int shown = 0, rated = 0;
    void ShowRater() override { ++shown; }
    void RateClicked() override { ++rated; }
};

class RaterTest : public Loomkit::LevelPacks::Testing::LevelPacksFixture {
protected:
    RaterConfig config;
    CountingRaterService service;
    std::unique_ptr<RaterModel> rater;

    void SetUp() override {
        LevelPacksFixture::SetUp();
        config.maxTryCount = 2;
        config.minLevelsCompleted = 2;
        rater = std::make_unique<RaterModel>();
        rater->levelPacksModel = packs.get();
        rater->raterConfig = &config;
        rater->raterService = &service;
        rater->PostConstruct();
        OnDay("2027-03-01");
    }
    void TearDown() override {
        rater.reset();
        Loom::WallClock::Reset();
        LevelPacksFixture::TearDown();
    }
    static void OnDay(const char* date) { Loom::WallClock::Set(*Loom::WallClock::ParseIso8601(date)); }
};

TEST_F(RaterTest, ShowsAfterEnoughLevelsOnceADayUpToTheLimit) {
    Complete({{0, 0}});
    EXPECT_FALSE(rater->TryShowRater()); // one level, two needed
    Complete({{0, 1}});
    EXPECT_TRUE(rater->TryShowRater());
    EXPECT_FALSE(rater->TryShowRater()); // the same day
    EXPECT_EQ(service.shown, 1);
    OnDay("2027-03-02");
    EXPECT_TRUE(rater->TryShowRater());
    OnDay("2027-03-03");
    EXPECT_FALSE(rater->TryShowRater()); // the limit of two
    EXPECT_EQ(service.shown, 2);
    EXPECT_EQ(rater->tryCount.Value(), 2);
}

TEST_F(RaterTest, ARateButtonEndsThePromptForGood) {
    Complete({{0, 0}, {0, 1}});
    rater->RateClicked();
    EXPECT_EQ(service.rated, 1);
    for (const char* day : {"2027-03-01", "2027-03-02", "2028-01-01"}) {
        OnDay(day);
        EXPECT_FALSE(rater->CanShow()) << day;
    }
}

TEST_F(RaterTest, TheOfferComesWithTheLoadAfterAWinOnly) {
    Complete({{0, 0}});
    TryShowRaterCommand offer;
    offer.raterModel = rater.get();
    offer.Execute(); // a won level, but too few levels: considered and dropped
    EXPECT_EQ(service.shown, 0);
    Complete({{0, 1}});
    offer.Execute();
    EXPECT_EQ(service.shown, 1);
    OnDay("2027-03-02");
    offer.Execute(); // a load without a win since
    EXPECT_EQ(service.shown, 1);
}

TEST_F(RaterTest, TheRateButtonOpensTheStorePageThroughTheApplication) {
    config.googlePlayBundleID = "com.loom.game";
    Loomkit::Windows::WindowModel windows;
    AndroidRaterService android;
    android.windowModel = &windows;
    android.raterConfig = &config;
    rater->raterService = &android;
    Loom::Log::Capture capture;
    rater->RateClicked();
    EXPECT_TRUE(capture.Contains(Loom::LogLevel::Info, "[Application] OpenURL market://details?id=com.loom.game"));
    EXPECT_TRUE(rater->rateClicked.Value());
}

} // namespace
