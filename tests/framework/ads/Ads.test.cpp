// Rewarded ads through the fake provider: what may show, the order of the start and end signals
// within one frame, the busy overlay around the ad, and the requests that show nothing.
#include "engine/base/Log.h"
#include "engine/store/MemoryStore.h"
#include "framework/ads/AdsModel.h"
#include "framework/ads/NullAdsProviderService.h"
#include "framework/ads/TryShowAdCommand.h"
#include "framework/startup/AsyncLoader.h"
#include "tests/framework/windows/WindowTestScene.h"

#include <gtest/gtest.h>

using namespace Loomkit::Ads;

namespace {

// Wires the model by hand to a provider, a config and two signals, and calls Init only once the
// four pointers are set. Both signals are written as text lines into one list, so a test can
// compare what was signalled, for which placement and in what order.
class AdsTest : public Loom::Testing::EngineFixture {
protected:
    Loom::ScopedSharedStore shared{std::make_unique<Loom::MemoryStore>()};
    NullAdsProviderService provider;
    AdsConfig config;
    AdShownSignal shown;
    AdCompleteSignal complete;
    AdsModel model;
    std::vector<std::string> events;
    // Declared last and so destroyed first, while the signals and the events list that the
    // listeners write to still exist.
    std::vector<Loom::Connection> connections;

    void SetUp() override {
        EngineFixture::SetUp();
        model.adsProvider = &provider;
        model.config = &config;
        model.adShown = &shown;
        model.adComplete = &complete;
        model.Init();
        connections.push_back(shown.AddListener([this](AdShowData data) {
            events.push_back(std::string("shown ") + ToString(data.placement) + " " + data.provider);
        }));
        connections.push_back(complete.AddListener([this](AdResultData data) {
            events.push_back(std::string("complete ") + ToString(data.placement) + " " + ToString(data.result) + " " +
                             data.provider);
        }));
    }
};

TEST_F(AdsTest, OnlyTheRewardedPlacementCanShow) {
    struct Case {
        AdPlacement placement;
        bool ignoreFill, canShow;
    };
    // Hints may show with either value of ignoreFill, and passing true does not open Level or
    // Focus.
    for (const Case& c : {Case{AdPlacement::Hints, false, true}, Case{AdPlacement::Hints, true, true},
                          Case{AdPlacement::Level, true, false}, Case{AdPlacement::Level, false, false},
                          Case{AdPlacement::Focus, true, false}, Case{AdPlacement::Banner, false, false}}) {
        SCOPED_TRACE(ToString(c.placement));
        EXPECT_EQ(model.CanShow(c.placement, c.ignoreFill), c.canShow);
        EXPECT_EQ(IsRewardedExtension::IsRewarded(c.placement), c.placement == AdPlacement::Hints);
        // The kinds overlap: Banner is expected to count as an interstitial and as a banner,
        // because everything except Hints is an interstitial.
        EXPECT_EQ(IsRewardedExtension::IsInterstitial(c.placement), c.placement != AdPlacement::Hints);
        EXPECT_EQ(IsRewardedExtension::IsBanner(c.placement), c.placement == AdPlacement::Banner);
    }
    // A refused request answers false. The two frames after it give a late start or end signal the
    // chance to appear before the list is checked.
    EXPECT_FALSE(model.TryShowAd(AdPlacement::Level));
    Run(2);
    EXPECT_TRUE(events.empty());
}

TEST_F(AdsTest, TheFakeAdStartsAtOnceAndFinishesAtTheEndOfTheSameFrame) {
    Loom::Log::Capture capture;
    bool started = false;
    // The request is made from inside the Update phase, so that the start and the end of the ad
    // can fall within one frame. The lambda captures locals of this test by reference.
    const auto system = Loom::FrameLoop::Main().AddSystem(Loom::FramePhase::Update, [&] {
        // The system runs in every frame; std::exchange returns the old flag while setting it, so
        // only the first run asks for an ad.
        if (!std::exchange(started, true)) {
            EXPECT_TRUE(model.TryShowAd(AdPlacement::Hints));
            // The start signal has been sent by the time TryShowAd returns, and the end signal has
            // not.
            EXPECT_EQ(events, std::vector<std::string>{"shown Hints null"});
            EXPECT_TRUE(model.Safeguard().isShowing);
        }
    });
    // This is the only frame stepped, so a complete line found after it must come from the frame
    // that started the ad.
    Step(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"shown Hints null", "complete Hints Finished null"}));
    EXPECT_FALSE(model.Safeguard().isShowing);
    EXPECT_TRUE(capture.Contains(Loom::LogLevel::Info, "[Ads] Fake ad shown. Placement: Hints."));
    // The main frame loop outlives this test, so a system left in it would go on using captured
    // locals that are gone.
    Loom::FrameLoop::Main().RemoveSystem(system);
}

// The request command over a context with windows: the overlay shows while the ad plays.
class AdsRequestModule : public Loomkit::Context::ContextModule {
public:
    // Interfaces are bound to the fake provider, the real model and a silent analytics service. A
    // request signal runs the show command, and the ad's completion signal is bound straight to
    // the command that hides the loader, which is how the end of an ad closes the overlay.
    void MapBindings() override {
        injectionBinder->BindSingleton<AdsConfig>();
        injectionBinder->BindSingleton<AdShownSignal>();
        injectionBinder->BindSingleton<AdCompleteSignal>();
        injectionBinder->BindSingleton<Loomkit::Startup::HideAsyncLoaderSignal>();
        injectionBinder->BindSingleton<IAdsProviderService, NullAdsProviderService>();
        injectionBinder->BindSingleton<IAdsModel, AdsModel>();
        injectionBinder->BindSingleton<Loomkit::Analytics::IAnalyticsService, NoAnalytics>();
        BindSignalToCommand<TryShowAdSignal, TryShowAdCommand>();
        BindSignalToCommand<AdCompleteSignal, Loomkit::Startup::HideAsyncLoaderCommand>();
        BindSignalToCommand<Loomkit::Startup::ShowAsyncLoaderSignal, Loomkit::Startup::ShowAsyncLoaderCommand>();
    }
    void Initialize() override { GetInstance<IAdsModel>().Init(); }
    // Drops whatever is logged; it is there so that the analytics interface has something to bind
    // to.
    class NoAnalytics : public Loomkit::Analytics::IAnalyticsService {
    public:
        void LogEvent(const Loomkit::Analytics::AnalyticsEvent&) override {}
        void SetUserProperty(const std::string&, const std::string&) override {}
        std::string ServiceID() const override { return "none"; }
    };
};

class AdsRequestTest : public Loom::Testing::EngineFixture {
protected:
    Loom::ScopedSharedStore shared{std::make_unique<Loom::MemoryStore>()};
    Loomkit::Windows::Testing::TestContext<Loomkit::Windows::WindowModule, AdsRequestModule> context;
    void SetUp() override {
        EngineFixture::SetUp();
        // The loader window is the only template in this layer, which lets OverlayOpen() take any
        // top window for the overlay.
        Loomkit::Windows::Testing::BuildWindowLayer(
            {Loomkit::Windows::Testing::TemplateOf<Loomkit::Startup::AsyncLoaderWindow>("AsyncLoaderWindow")});
        context.Start();
    }
    template <typename T> T& Get() { return context.injectionBinder->GetInstance<T>(); }
    bool OverlayOpen() { return Get<Loomkit::Windows::WindowModel>().GetTop() != nullptr; }
};

TEST_F(AdsRequestTest, AHintsRequestPlaysTheAdUnderTheOverlayAndOtherRequestsShowNothing) {
    std::vector<std::string> events;
    // The overlay is looked up while the start signal is being handled, so the recorded text tells
    // whether it was already open when the ad began.
    const auto connection1 = Get<AdShownSignal>().AddListener(
        [&](AdShowData) { events.push_back(OverlayOpen() ? "shown, overlay" : "shown"); });
    const auto connection2 = Get<AdCompleteSignal>().AddListener([&](AdResultData) { events.push_back("complete"); });
    // Each refused placement gets a frame of its own, so a delayed signal or overlay would show up
    // in the checks below.
    for (AdPlacement placement : {AdPlacement::Level, AdPlacement::Focus, AdPlacement::Banner}) {
        Get<TryShowAdSignal>().Dispatch(placement);
        Step();
    }
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(OverlayOpen());

    Get<TryShowAdSignal>().Dispatch(AdPlacement::Hints);
    // No frame has passed yet: the dispatch itself opened the overlay and then started the ad. The
    // single Step below brings the end.
    EXPECT_EQ(events, std::vector<std::string>{"shown, overlay"});
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"shown, overlay", "complete"}));
    EXPECT_FALSE(OverlayOpen()); // the ad's end closed it
}

} // namespace
