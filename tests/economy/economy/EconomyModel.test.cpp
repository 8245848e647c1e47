// The hints balance and the skins: first start, spending, owning, activating, merging a record from
// another device, and what survives a restart.
#include "economy/economy/EconomyModel.h"

#include "economy/economy/SetLoomApiCurrentSkinCommand.h"
#include "engine/base/Log.h"
#include "engine/store/MemoryStore.h"
#include "framework/api/LoomApi.h"
#include "framework/prefs/JSONSave.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Loomkit::Economy;

namespace {

// Runs an EconomyModel over an in-memory store. The store, configuration and skin signal belong to
// the fixture and outlast each model, so Restart can swap the model while what was saved stays.
// The listeners turn callbacks into counts and a list of announced skins for the tests to compare.
class EconomyModelTest : public Loom::Testing::EngineFixture {
protected:
    Loom::ScopedSharedStore shared{std::make_unique<Loom::MemoryStore>()};
    EconomyConfig config;
    ActiveSkinChangedSignal activeSkinChanged;
    std::vector<std::string> announced;
    std::unique_ptr<EconomyModel> model;
    int hintsRefreshes = 0, skinsRefreshes = 0;
    std::vector<Loom::Connection> connections;

    void SetUp() override {
        EngineFixture::SetUp();
        // The order matters: merging is expected to add skins in this order, not in the cloud's.
        for (const char* id : {"ocean", "ember", "forest"})
            config.skinItems.push_back({id, ""});
        // Connected once, since the signal outlives the models; the refresh callbacks belong to a
        // model and are connected again in Restart.
        connections.push_back(activeSkinChanged.AddListener([this](const std::string& id) { announced.push_back(id); }));
        Restart();
    }
    void TearDown() override {
        // The model goes before the engine fixture it runs on is taken down.
        model.reset();
        EngineFixture::TearDown();
    }
    // A new model over what is stored, as the next start of the game makes it.
    void Restart() {
        // Destroys the old model before the new one is built; assigning over it would have both
        // alive for a moment.
        model.reset();
        model = std::make_unique<EconomyModel>();
        // Both pointers must be set before PostConstruct, which already announces the active skin
        // through the signal.
        model->economyConfig = &config;
        model->activeSkinChanged = &activeSkinChanged;
        model->PostConstruct();
        connections.push_back(model->OnHintsRefresh.Add([this] { ++hintsRefreshes; }));
        connections.push_back(model->OnSkinsRefresh.Add([this] { ++skinsRefreshes; }));
        // Cleared last, so that tests count only what they cause themselves and not the callbacks
        // of the start.
        hintsRefreshes = skinsRefreshes = 0;
        announced.clear();
    }
    // A missing record and an empty one both read as "".
    std::string Stored() { return Loom::KeyValueStore::Shared().FindString(EconomyModel::SAVE_KEY).value_or(""); }
};

TEST_F(EconomyModelTest, ANewPlayerStartsWithOneHintTheDefaultSkinAndNothingOwnedOnce) {
    EXPECT_EQ(model->NumHints(), 1);
    EXPECT_EQ(model->ActiveSkin(), SkinID::DEFAULT);
    EXPECT_FALSE(model->IsSkinUnlocked("ocean"));
    // The flag is already off after the first start, so the restart below leaves the balance at 1
    // instead of making it 2.
    EXPECT_FALSE(model->isNew.Value());
    Restart();
    EXPECT_EQ(model->NumHints(), 1); // no second gift
}

TEST_F(EconomyModelTest, TheActiveSkinIsAnnouncedOnceAtStart) {
    // Restart follows with neither Flush nor Run, so this also expects a change made just before
    // the model is destroyed to be kept.
    model->SetActiveSkin("ember");
    Restart();
    model->PostConstruct(); // Restart cleared the first announcement; the container runs it once
    EXPECT_EQ(announced, std::vector<std::string>{"ember"});
}

TEST_F(EconomyModelTest, SpendingNeverTakesTheBalanceBelowZero) {
    struct Step {
        const char* what;
        std::function<bool()> act;
        bool result;
        int balance;
        // Callbacks so far, not per step: the refused spend leaves the count at 1, and adding
        // three hints at once raises it by one, to 2.
        int refreshes;
    };
    // The steps build on each other and must run in this order: the balance goes 1, 0, 0, 3, 4, 3.
    const std::vector<Step> steps = {
        {"spend the first hint", [&] { return model->TryUseHint(); }, true, 0, 1},
        {"spend with none", [&] { return model->TryUseHint(); }, false, 0, 1},
        {"earn three",
         [&] {
             model->AddHints(3);
             return true;
         },
         true, 3, 2},
        {"earn one",
         [&] {
             model->AddHint();
             return true;
         },
         true, 4, 3},
        {"spend", [&] { return model->TryUseHint(); }, true, 3, 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.act(), step.result);
        EXPECT_EQ(model->NumHints(), step.balance);
        EXPECT_EQ(hintsRefreshes, step.refreshes);
    }
}

TEST_F(EconomyModelTest, OnlyConfiguredSkinsNotOwnedYetUnlock) {
    EXPECT_FALSE(model->TryUnlockSkin("sunset")); // not configured, though the record could hold it
    EXPECT_FALSE(model->TryUnlockSkin("Ocean"));  // ids are case-sensitive
    // A refused unlock must not raise the callback either.
    EXPECT_EQ(skinsRefreshes, 0);
    EXPECT_TRUE(model->TryUnlockSkin("ocean"));
    EXPECT_EQ(skinsRefreshes, 1);
    EXPECT_FALSE(model->TryUnlockSkin("ocean")); // owned: no callback
    EXPECT_EQ(skinsRefreshes, 1);
    EXPECT_TRUE(model->TryUnlockSkin("forest"));
    EXPECT_EQ(model->save.skinItems, (std::vector<std::string>{"ocean", "forest"}));
    EXPECT_EQ(model->ActiveSkin(), SkinID::DEFAULT); // owning is not wearing
}

TEST_F(EconomyModelTest, SettingTheActiveSkinAgainDoesNothing) {
    model->SetActiveSkin("ember");
    EXPECT_EQ(announced, std::vector<std::string>{"ember"});
    EXPECT_EQ(skinsRefreshes, 1);
    // Writes out the first change now. Left pending, that write would replace the marker during
    // the run below and look like one caused by the repeated call.
    model->Flush();
    // A text the model would not write itself, so any later save shows.
    Loom::KeyValueStore::Shared().SetString(EconomyModel::SAVE_KEY, "marker");
    model->SetActiveSkin("ember");
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(skinsRefreshes, 1);
    Run(70); // past the save delay: nothing was scheduled
    EXPECT_EQ(Stored(), "marker");
}

TEST_F(EconomyModelTest, ChangesAreWrittenASecondLaterAndReadAtTheNextStart) {
    // Added to the first start's single hint, this gives the 5 in the stored record.
    model->AddHints(4);
    model->TryUnlockSkin("forest");
    model->SetActiveSkin("forest");
    // One write for all of it: the changes join the write the load scheduled.
    Run(59);
    // After 59 steps the delay has not run out; the next two, 61 in all, take it past the end.
    EXPECT_EQ(Stored(), "");
    Run(2);
    EXPECT_EQ(Stored(), R"({"hints":5,"skinItems":["forest"],"activeSkin":"forest"})");
    Restart();
    EXPECT_EQ(model->NumHints(), 5);
    EXPECT_TRUE(model->IsSkinUnlocked("forest"));
    EXPECT_EQ(model->ActiveSkin(), "forest");
}

TEST_F(EconomyModelTest, MergeTakesConfiguredSkinsTheCloudsActiveSkinAndTheLargerBalance) {
    struct Case {
        const char* what;
        int localHints, cloudHints, merged;
    };
    for (const Case& c : {Case{"cloud lower", 5, 2, 5}, Case{"cloud higher", 1, 7, 7}, Case{"equal", 3, 3, 3}}) {
        SCOPED_TRACE(c.what);
        // The cases share one model, so each begins with a fresh record. Otherwise the second case
        // would already wear ocean, and the merge would have no change of skin to announce.
        model->save = EconomySave();
        model->save.hints = c.localHints;
        model->save.UnlockSkin("ember");
        announced.clear();
        EconomySave cloud;
        cloud.hints = c.cloudHints;
        // Lists forest before ocean, the reverse of the configuration, so the expected result
        // tells the two orders apart.
        cloud.skinItems = {"forest", "unknown-skin", "ocean"};
        cloud.activeSkin = "ocean";
        Loom::Log::Capture capture;
        model->Merge(cloud);
        // The larger balance is taken, not the sum: 5 and 2 give 5, and equal balances of 3 stay
        // 3.
        EXPECT_EQ(model->NumHints(), c.merged);
        // Local order first, then the cloud's in configuration order; unconfigured ids stay out.
        EXPECT_EQ(model->save.skinItems, (std::vector<std::string>{"ember", "ocean", "forest"}));
        EXPECT_EQ(model->ActiveSkin(), "ocean");
        EXPECT_EQ(announced, std::vector<std::string>{"ocean"});
        EXPECT_EQ(capture.Texts(Loom::LogLevel::Info), std::vector<std::string>{"[EconomyModel]: Cloud data merged!"});
    }
}

TEST_F(EconomyModelTest, MergeKeepsTheLocalSkinWhenTheCloudWearsOneThisDeviceCannotOwn) {
    model->save.UnlockSkin("ember");
    model->SetActiveSkin("ember");
    EconomySave cloud;
    // The id is not configured, so the merge does not add it to the owned skins, and the model
    // must not end up wearing it.
    cloud.skinItems = {"unknown-skin"};
    cloud.activeSkin = "unknown-skin";
    model->Merge(cloud);
    EXPECT_EQ(model->ActiveSkin(), "ember");
    cloud.activeSkin = SkinID::DEFAULT; // the default is always wearable
    model->Merge(cloud);
    EXPECT_EQ(model->ActiveSkin(), SkinID::DEFAULT);
}

TEST_F(EconomyModelTest, DataFetchedAnnouncesSkinThenSkinsThenHints) {
    std::vector<std::string> order;
    const auto connection1 = activeSkinChanged.AddListener([&](const std::string&) { order.push_back("skin"); });
    const auto connection2 = model->OnSkinsRefresh.Add([&] { order.push_back("skins"); });
    const auto connection3 = model->OnHintsRefresh.Add([&] { order.push_back("hints"); });
    // Nothing in the record has changed, yet all three callbacks are expected, unlike a repeated
    // SetActiveSkin, which stays silent.
    model->OnLevelDataFetched();
    EXPECT_EQ(order, (std::vector<std::string>{"skin", "skins", "hints"}));
}

TEST_F(EconomyModelTest, TheBoardsSchemeIsTheActiveSkinOutsideTheStarPack) {
    using Loomkit::Api::LoomApi;
    model->SetActiveSkin("ocean");
    SetLoomApiCurrentSkinCommand command;
    command.economyModel = model.get();
    struct Case {
        int pack;
        const char* scheme;
    };
    // 665 and 667 sit on either side of the one special pack, which shows that the test is for
    // equality and not a range; 0 and -1 give the active skin as well.
    for (const Case& c :
         {Case{0, "ocean"}, Case{665, "ocean"}, Case{666, "starpack"}, Case{667, "ocean"}, Case{-1, "ocean"}}) {
        SCOPED_TRACE(c.pack);
        LoomApi::currentLevel = {c.pack, 3};
        command.Execute();
        EXPECT_EQ(LoomApi::currentSkin, c.scheme);
    }
    // The level and skin are static and would otherwise carry over into later tests.
    LoomApi::Reset();
}

} // namespace
