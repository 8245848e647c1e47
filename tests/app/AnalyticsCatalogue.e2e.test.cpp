// A scripted run of the whole game (one install, several starts) writes every event of the analytics
// catalogue that reaches the built-in service into analytics.jsonl, each opening with "version" and
// "date", and no event the catalogue does not name; the events kept out of the built-in service are
// logged on the device only.
#include "engine/store/SqliteStore.h"
#include "tests/support/AnalyticsFile.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class AnalyticsCatalogue : public ::testing::Test {
protected:
    fs::path dir;
    std::string output;
    std::string log;

    void SetUp() override { dir = LoomTest::FreshTestFolder("loom-catalogue"); }
    void TearDown() override {
        if (!HasFailure())
            LoomTest::RemoveTestFolder(dir);
    }
    void Run(const std::string& args, const std::string& script) {
        ASSERT_EQ(LoomTest::RunProgram(dir, LOOM_BINARY, LOOM_SOURCE_DIR, "", "--headless " + args, script, output), 0)
            << output;
        ASSERT_EQ(output.find("loom:"), std::string::npos) << output;
        log += output;
    }
    std::vector<Json> Events() const { return LoomTest::AnalyticsEvents(dir / "data"); }
    const Json* First(const std::vector<Json>& events, const std::string& name) const {
        for (const Json& event : events)
            if (event.at("event") == name)
                return &event;
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }
};

TEST_F(AnalyticsCatalogue, AFullRunWritesEveryEventOfTheCatalogueAndNoOther) {
    // The first start: opened from a link and a notification; the install origin settles after 10 s.
    Run("--fixed-dt 0.1 --frames 130 --now 2027-03-01T12:00 'loom://open?origin=catalogue' --notification-click 403",
        "2 tap GDPRAccept\n");
    {
        Loom::SqliteStore store(dir / "data" / "prefs.sqlite3");
        nlohmann::json levels = nlohmann::json::array();
        for (int i = 0; i < 12; ++i)
            levels.push_back({{"stars", 1}});
        store.SetString("LevelPacks.Save", nlohmann::json{{"packs", {{{"levels", levels}}}}}.dump());
        store.SetInt("Economy.IsNew", 0);
        store.SetString("Economy.Save", R"({"hints":0,"skinItems":[],"activeSkin":"default"})");
    }
    // No hints left: the offer, an ad watched for one, the hint on and off, the settings and their link,
    // away from the board and back twice.
    Run("--fixed-dt 0.05 --frames 360 --now 2027-03-01T12:05",
        "30 tap HintsButton\n50 tap WatchAdButton\n80 tap HintsButton\n100 tap HintsButton\n"
        "120 tap SettingsButton\n140 tap GamePageButton\n150 tap CloseButton\n170 tap LevelPacksToggle\n"
        "240 tap BackToGameButton\n260 tap MarketplaceToggle\n330 tap CloseBackToGameButton\n"
        "340 tap GameplayToggle\n");
    Loom::SqliteStore(dir / "data" / "prefs.sqlite3")
        .SetString("Economy.Save", R"({"hints":0,"skinItems":[],"activeSkin":"default"})");
    Run("--fixed-dt 0.05 --frames 70 --now 2027-03-01T12:10", "30 tap HintsButton\n50 tap GoToMarketButton\n");
    // The next day's bonus, claimed.
    Run("--fixed-dt 0.05 --frames 130 --now 2027-03-02T12:00", "100 tap ClaimButton\n");
    // A level won (the thirteenth): the rating prompt comes with the next level, and is taken.
    Run("--fixed-dt 0.05 --frames 240 --now 2027-03-02T13:00 --autoplay", "220 tap RateButton\n");

    const std::vector<Json> events = Events();
    std::set<std::string> names;
    for (const Json& event : events) {
        names.insert(event.at("event").get<std::string>());
        const Json& parameters = event.at("parameters");
        ASSERT_GE(parameters.size(), 2u) << event.dump();
        EXPECT_EQ(parameters.begin().key(), "version") << event.dump();
        EXPECT_EQ(std::next(parameters.begin()).key(), "date") << event.dump();
    }
    const std::set<std::string> catalogue = {
        "AppStart",          "GameEnd",
        "HintsEnable",       "HintsDisable",
        "NoHintsWindowShow", "WatchAdClick",
        "GoToMarketClick",   "AdShow",
        "AdComplete",        "DailyBonusWindowShow",
        "DailyBonusClaim",   "SettingsWindowShow",
        "RaterWindowShow",   "RateClick",
        "BackToGameShow",    "BackToGameClick",
        "BackToGameClose",   "DeepLinkInit",
        "DeepLinkCLick",     "NotificationClick",
        "UrlButtonClick",
    };
    EXPECT_EQ(names, catalogue);
    // Kept out of the built-in service: on the device's log only.
    for (const char* local : {"GameStart", "TabChange"}) {
        EXPECT_EQ(names.count(local), 0u) << local;
        EXPECT_NE(log.find(std::string("Logging analytics event: ") + local), std::string::npos) << local;
    }

    if (const Json* e = First(events, "NotificationClick")) {
        EXPECT_EQ(e->at("parameters").at("id"), 4);
        EXPECT_EQ(e->at("parameters").at("time"), 3);
    }
    if (const Json* e = First(events, "DeepLinkInit"))
        EXPECT_EQ(e->at("parameters").at("installOrigin"), "catalogue");
    if (const Json* e = First(events, "DeepLinkCLick"))
        EXPECT_EQ(e->at("parameters").at("origin"), "catalogue");
    if (const Json* e = First(events, "BackToGameShow"))
        EXPECT_EQ(e->at("parameters").at("tab"), "LevelPacks");
    if (const Json* e = First(events, "UrlButtonClick"))
        EXPECT_EQ(e->at("parameters").at("url"), "market://details?id=com.loom.game");
    if (const Json* e = First(events, "GameEnd")) {
        EXPECT_EQ(e->at("parameters").at("packID"), 0);
        EXPECT_EQ(e->at("parameters").at("levelID"), 12);
    }
    // The install origin rides on every later event as the user property.
    if (const Json* e = First(events, "RateClick"))
        EXPECT_EQ(e->at("parameters").at("UA_Source"), "catalogue");
}

} // namespace
