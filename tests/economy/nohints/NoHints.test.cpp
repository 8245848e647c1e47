// The no-hints window's buttons: the watch-ad button is pressable only while an ad is ready, a
// finished hints ad pays exactly one hint, and any ad's end closes the window.
#include "economy/nohints/NoHintsButtons.h"
#include "economy/nohints/NoHintsWindow.h"
#include "engine/store/MemoryStore.h"
#include "framework/api/IAudioPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/analytics/AnalyticsEvent.h"
#include "tests/framework/windows/WindowTestScene.h"

#include <gtest/gtest.h>

using namespace Loomkit::NoHints;
using namespace Loomkit::Ads;

namespace {

// Says an ad can be shown only for the hints placement and only while ready is set, so a button
// asking about another placement would stay off. The second argument makes no difference.
class FakeAds : public IAdsModel {
public:
    bool ready = false;
    void Init() override {}
    bool CanShow(AdPlacement placement, bool) override { return ready && placement == AdPlacement::Hints; }
    bool TryShowAd(AdPlacement) override { return false; }
};

// Keeps the names of logged events in order and drops their parameters, which these tests don't
// look at.
class Events : public Loomkit::Analytics::IAnalyticsService {
public:
    std::vector<std::string> names;
    void LogEvent(const Loomkit::Analytics::AnalyticsEvent& e) override { names.push_back(e.eventName); }
    void SetUserProperty(const std::string&, const std::string&) override {}
    std::string ServiceID() const override { return "test"; }
};

// Sets up a window layer, a started context and one open window whose mediator is wired by hand.
// Signals, ads, analytics and audio are members here, so a test can play the part of the ads
// service by dispatching adComplete itself.
class NoHintsTest : public Loom::Testing::EngineFixture {
protected:
    Loom::ScopedSharedStore shared{std::make_unique<Loom::MemoryStore>()};
    Loomkit::Windows::Testing::TestContext<Loomkit::Windows::WindowModule> context;
    Loomkit::Economy::EconomyConfig config;
    Loomkit::Economy::ActiveSkinChangedSignal skinChanged;
    std::unique_ptr<Loomkit::Economy::EconomyModel> economy;
    TryShowAdSignal tryShowAd;
    AdCompleteSignal adComplete;
    FakeAds ads;
    Events events;
    // What the button asked for through the signal; no ad is shown, so a request stays open until
    // a test sends a result.
    std::vector<AdPlacement> requests;
    Loom::Connection requestsSeen;
    // Neither pointer owns anything: both point into the scene and are replaced by each
    // OpenWindow.
    NoHintsWindow* window = nullptr;
    WatchAdButton* button = nullptr;
    std::unique_ptr<WatchAdButtonMediator> mediator;
    Loomkit::Api::NullAudioPlayer audio;
    Loomkit::Audio::AudioClipsConfig clips;

    void SetUp() override {
        EngineFixture::SetUp();
        // The smallest window that works here: a root with the window component and one child with
        // the button. The layer is built before the context starts, and OpenWindow needs both.
        Loomkit::Windows::Testing::BuildWindowLayer({Loomkit::Windows::WindowTemplate::Of<NoHintsWindow>(
            Loom::Template("NoHintsWindow", [](Loom::SceneObject& root) {
                root.AddComponent<NoHintsWindow>();
                Loom::SceneObject& watch = Loom::SceneObject::Create("WatchAdButton", &root);
                watch.AddComponent<Loom::RectTransform>();
                watch.AddComponent<Loom::CanvasGroup>();
                watch.AddComponent<WatchAdButton>();
            }))});
        context.Start();
        economy = std::make_unique<Loomkit::Economy::EconomyModel>(); // a new player's one hint
        economy->economyConfig = &config;
        economy->activeSkinChanged = &skinChanged;
        // Connected before the first window opens, so no request from a button can be missed.
        requestsSeen = tryShowAd.AddListener([this](AdPlacement placement) { requests.push_back(placement); });
        OpenWindow();
    }
    // A new window with its watch-ad button's mediator.
    void OpenWindow() {
        // The old mediator is registered on the same adComplete signal. It is taken off before it
        // is replaced below, so that one ad's end reaches just the new window's mediator.
        if (mediator)
            mediator->OnRemove();
        auto made = context.injectionBinder->GetInstance<Loomkit::Windows::WindowFactory>().CreateWindow<NoHintsWindow>();
        made.Show();
        window = made.Instance();
        button = window->GameObject().GetComponentInChildren<WatchAdButton>();
        // Gives the new window one frame in the scene before a mediator is put on its button.
        Step();
        mediator = std::make_unique<WatchAdButtonMediator>();
        mediator->view = button;
        mediator->economyModel = economy.get();
        mediator->windowModel = made.windowModel;
        mediator->tryShowAd = &tryShowAd;
        mediator->adComplete = &adComplete;
        mediator->analyticsService = &events;
        mediator->adsModel = &ads;
        mediator->audioPlayerModel = &audio;
        mediator->audioClipsConfig = &clips;
        // Last, as registering may already use any of the pointers set above.
        mediator->OnRegister();
    }
    void TearDown() override {
        // The mediator goes first because it points to the economy model, which is destroyed two
        // lines further on.
        mediator->OnRemove();
        mediator.reset();
        economy.reset();
        EngineFixture::TearDown();
    }
    // Compares the top window with the one opened last, so it turns false as soon as the window
    // leaves the model, even if its object is still in the scene.
    bool Open() { return context.injectionBinder->GetInstance<Loomkit::Windows::WindowModel>().GetTop() == window; }
};

TEST_F(NoHintsTest, TheButtonIsPressableFromTheFirstFrameAnAdIsReady) {
    // No ad is ready at the start, so the button has to begin switched off.
    EXPECT_FALSE(button->Interactable());
    ads.ready = true;
    EXPECT_FALSE(button->Interactable()); // checked once a frame
    Step();
    EXPECT_TRUE(button->Interactable());
    // One click gives exactly one request and one logged event; comparing whole lists rules out
    // doubles.
    button->Click();
    EXPECT_EQ(requests, std::vector<AdPlacement>{AdPlacement::Hints});
    EXPECT_EQ(events.names, std::vector<std::string>{"WatchAdClick"});
    EXPECT_TRUE(Open()) << "the window waits for the ad's end";
    // The check works both ways: an ad that is no longer ready switches the button off at the next
    // frame.
    ads.ready = false;
    Step();
    EXPECT_FALSE(button->Interactable());
}

TEST_F(NoHintsTest, OnlyAFinishedHintsAdPaysAndEveryEndClosesTheWindow) {
    struct Case {
        const char* what;
        AdResultData data;
        int hints;
    };
    // Just the pairing of the hints placement with a finished ad lifts the count from 1 to 2. The
    // row with the other placement finishes too, yet pays nothing while still closing the window.
    const std::vector<Case> cases = {
        {"skipped", {AdPlacement::Hints, AdResult::Skipped, "null"}, 1},
        {"failed", {AdPlacement::Hints, AdResult::Failed, "null"}, 1},
        {"another placement", {AdPlacement::Level, AdResult::Finished, "null"}, 1},
        {"finished", {AdPlacement::Hints, AdResult::Finished, "null"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for each case, so the expected numbers don't depend on the cases before.
        economy->save.hints = 1;
        ASSERT_TRUE(Open());
        adComplete.Dispatch(c.data);
        // Checked with no frame in between: the hint and the closing must both happen within the
        // dispatch.
        EXPECT_EQ(economy->NumHints(), c.hints);
        EXPECT_FALSE(Open());
        Run(30); // the window goes
        OpenWindow(); // the next case's
    }
}

} // namespace
