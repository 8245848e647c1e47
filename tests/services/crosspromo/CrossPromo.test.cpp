// Cross-promotion against a loopback server that serves the promoted games' pictures: which game
// shows where, pressed games, the once-a-day full window, what the placements report, and the window
// showing its picture, from the cache in a second run.
#include "engine/app/Application.h"
#include "engine/app/WallClock.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/store/DataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "framework/analytics/AnalyticsEvent.h"
#include "framework/config/ConfigClasses.h"
#include "framework/tabs/TabType.h"
#include "framework/windows/WindowFade.h"
#include "framework/windows/WindowLayer.h"
#include "framework/windows/WindowModel.h"
#include "services/crosspromo/CrossPromoMediators.h"
#include "services/crosspromo/CrossPromoModel.h"
#include "services/crosspromo/CrossPromoModule.h"
#include "services/crosspromo/CrossPromoTemplates.h"
#include "tests/framework/imagecache/ImageCacheTestSupport.h"
#include "tests/framework/windows/WindowTestScene.h"
#include "tests/progression/levelpacks/LevelPacksFixture.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

using namespace Loomkit::CrossPromo;
using Loomkit::Utils::Structures::ImageCache;
using LoomTest::LoopbackHttpServer;

namespace {

class SilentPlayer final : public Loomkit::Api::IAudioPlayer {
public:
    Loom::AudioSource* PlaySfx(const Loomkit::Audio::AudioClipData&, float) override { return nullptr; }
};

class RecordingAnalytics final : public Loomkit::Analytics::IAnalyticsService {
public:
    std::vector<Loomkit::Analytics::AnalyticsEvent> events;
    void LogEvent(const Loomkit::Analytics::AnalyticsEvent& e) override { events.push_back(e); }
    void SetUserProperty(const std::string&, const std::string&) override {}
    std::string ServiceID() const override { return "test"; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : events)
            names.push_back(e.eventName);
        return names;
    }
};

// What the cross-promotion module needs from the rest of the game.
class CrossPromoTestModule : public Loomkit::Context::ContextModule {
public:
    static inline CrossPromoConfig* config = nullptr;
    static inline Loomkit::LevelPacks::LevelPacksModel* packs = nullptr;
    static inline RecordingAnalytics* analytics = nullptr;
    void MapBindings() override {
        injectionBinder->BindSingleton<Loomkit::Config::ConfigClasses>();
        injectionBinder->BindValue(*config);
        injectionBinder->BindValue(*packs);
        injectionBinder->BindValue<Loomkit::Analytics::IAnalyticsService>(*analytics);
        injectionBinder->BindValue<Loomkit::Api::IAudioPlayer>(player);
        injectionBinder->BindValue(clips);
        injectionBinder->BindSingleton<Loomkit::Tabs::TabShowingSignal>();
    }
    SilentPlayer player;
    Loomkit::Audio::AudioClipsConfig clips;
};

std::string Picture(int width, int height) {
    return ImageCacheTesting::PngBytes(width, height, 200, 40, 40);
}

class CrossPromoTest : public Loomkit::LevelPacks::Testing::LevelPacksFixture {
protected:
    void SetUp() override {
        LevelPacksFixture::SetUp();
        folder = LoomTest::FreshTestFolder("loom-crosspromo");
        // The theme and the icons the windows are built with.
        Loom::RunFolders::Set(folder, std::filesystem::path(LOOM_SOURCE_DIR) / "content");
        ImageCache::Reset();
        ImageCache::Utils::SetLimits({});
        ImageCache::Utils::SetDataFolder(folder);
        Loom::WallClock::Set(*Loom::WallClock::ParseIso8601("2027-03-01T10:00"));
        server = std::make_unique<LoopbackHttpServer>();
        // Four games: Alpha and Beta ready, Gamma without weight, Delta whose banner is missing.
        const struct {
            const char* name;
            float weight;
            bool bannerServed;
        } games[] = {{"Alpha", 1.0f, true}, {"Beta", 3.0f, true}, {"Gamma", 0.0f, true}, {"Delta", 1.0f, false}};
        int size = 10;
        for (const auto& game : games) {
            CrossPromoData& data = config.datas.emplace_back();
            data.gameName = game.name;
            data.url = std::string("https://games.example/") + game.name;
            data.weight = game.weight;
            data.interstitial.imageUrl = server->Url(std::string("/") + game.name + "-window.png");
            data.banner.imageUrl = server->Url(std::string("/") + game.name + "-banner.png");
            server->Route(std::string("/") + game.name + "-window.png",
                          {.contentType = "image/png", .body = Picture(size, 2 * size)});
            if (game.bannerServed)
                server->Route(std::string("/") + game.name + "-banner.png",
                              {.contentType = "image/png", .body = Picture(4 * size, size)});
            ++size;
        }
        config.enabledPlacements = {CrossPromoPlacement::Interstitial, CrossPromoPlacement::Market};
        config.minLevelsCompleted = 2;
    }
    void TearDown() override {
        StopDrawing();
        context.reset();
        model.reset();
        ImageCache::Reset();
        ImageCache::Utils::SetDataFolder({});
        Loom::WallClock::Reset();
        Loom::Application::SetUrlOpener(nullptr);
        Loom::RunFolders::Set({}, {});
        LoomTest::RemoveTestFolder(folder);
        LevelPacksFixture::TearDown();
    }
    // The model alone, its pictures loaded.
    CrossPromoModel& MakeModel(CrossPromoRandomMode mode) {
        config.randomMode = mode;
        model = std::make_unique<CrossPromoModel>();
        model->config = &config;
        model->levelPacksModel = packs.get();
        model->Init();
        ImageCacheTesting::WaitForLoads();
        return *model;
    }
    // The module in a context with the window layer, its pictures loaded; `drawn`: the window layer
    // lies on a canvas drawn headless into a 540 x 960 screen.
    CrossPromoModel& StartContext(bool drawn = false) {
        CrossPromoTestModule::config = &config;
        CrossPromoTestModule::packs = packs.get();
        CrossPromoTestModule::analytics = &analytics;
        if (drawn)
            DrawnWindowLayer();
        else
            Loomkit::Windows::Testing::BuildWindowLayer({CrossPromoTemplates::Window()});
        context = std::make_unique<Context>();
        context->Start();
        ImageCacheTesting::WaitForLoads();
        return Get<CrossPromoModel>();
    }
    // Pictures live in memory only: a new run starts without them.
    void ForgetPictures() {
        for (CrossPromoData& data : config.datas)
            data.interstitial.image = data.banner.image = nullptr;
    }
    void DrawnWindowLayer() {
        Loom::PlatformOptions options;
        options.headless = true;
        options.width = 540;
        options.height = 960;
        platform.emplace(options);
        render = Loom::Renderer::Attach(Loom::FrameLoop::Main(), platform->Device());
        Loom::SceneManager::AwakeBatch batch;
        Loom::SceneObject& ui = Loom::SceneObject::Create("UI");
        Loom::UiBuild::RectOf(ui);
        ui.AddComponent<Loom::Canvas>();
        Loom::SceneObject& layer = Loom::UiBuild::Element("WindowLayer", ui);
        Loom::UiBuild::RectOf(layer).Stretch();
        layer.AddComponent<Loomkit::Windows::WindowLayer>();
        Loom::SceneObject& fade = Loom::UiBuild::Element("WindowFade", layer);
        Loom::UiBuild::RectOf(fade).Stretch();
        fade.AddComponent<Loomkit::Windows::WindowFade>();
        Loom::SceneObject::Create("WindowFactory").AddComponent<Loomkit::Windows::WindowFactory>().windowTemplates = {
            CrossPromoTemplates::Window()};
    }
    void StopDrawing() {
        if (!platform)
            return;
        Loom::FrameLoop::Main().RemoveSystem(render);
        platform.reset();
    }
    template <typename T> T& Get() { return context->injectionBinder->GetInstance<T>(); }
    std::map<std::string, int> Draws(CrossPromoModel& promo, int count) {
        std::map<std::string, int> drawn;
        for (int i = 0; i < count; ++i) {
            const std::optional<CrossPromoData> data = promo.GetData();
            ++drawn[data ? data->gameName : "none"];
        }
        return drawn;
    }

    using Context =
        Loomkit::Windows::Testing::TestContext<Loomkit::Windows::WindowModule, CrossPromoTestModule, CrossPromoModule>;
    std::filesystem::path folder;
    std::unique_ptr<LoopbackHttpServer> server;
    CrossPromoConfig config;
    RecordingAnalytics analytics;
    std::unique_ptr<CrossPromoModel> model;
    std::unique_ptr<Context> context;
    std::optional<Loom::SdlPlatform> platform;
    Loom::SystemHandle render;
};

} // namespace

// Only games with both pictures, a weight and no press are drawn, by their weights; a pressed game
// never comes back, and with every drawable game pressed no placement can show.
TEST_F(CrossPromoTest, DrawsReadyUnpressedGamesByWeight) {
    CrossPromoModel& promo = MakeModel(CrossPromoRandomMode::RandomPerPlacement);
    EXPECT_TRUE(config.Find("Alpha")->IsReady());
    EXPECT_TRUE(config.Find("Gamma")->IsReady());
    EXPECT_FALSE(config.Find("Delta")->IsReady()); // its banner failed
    std::map<std::string, int> drawn = Draws(promo, 400);
    EXPECT_EQ(drawn.size(), 2u);
    // Beta weighs three times Alpha: 300 of 400 expected; far outside 240..360 the weights are ignored.
    EXPECT_GT(drawn["Beta"], 240);
    EXPECT_LT(drawn["Beta"], 360);
    EXPECT_TRUE(promo.CanShow(CrossPromoPlacement::Market));

    promo.SetClicked(*config.Find("Beta"));
    EXPECT_EQ(Draws(promo, 50), (std::map<std::string, int>{{"Alpha", 50}}));
    promo.SetClicked(*config.Find("Alpha"));
    EXPECT_EQ(Draws(promo, 5), (std::map<std::string, int>{{"none", 5}}));
    // Gamma is ready and unpressed, but without weight it does not make a placement showable.
    EXPECT_FALSE(promo.CanShow(CrossPromoPlacement::Market));
    EXPECT_FALSE(promo.CanShow(CrossPromoPlacement::Result));
}

// One game shows everywhere until it is pressed; then the next draw picks another and keeps it.
TEST_F(CrossPromoTest, SameForAllKeepsItsGameUntilItIsPressed) {
    CrossPromoModel& promo = MakeModel(CrossPromoRandomMode::SameForAll);
    const std::string first = promo.GetData()->gameName;
    EXPECT_EQ(Draws(promo, 30), (std::map<std::string, int>{{first, 30}}));
    promo.SetClicked(*config.Find(first));
    const std::string second = promo.GetData()->gameName;
    EXPECT_NE(second, first);
    EXPECT_EQ(Draws(promo, 30), (std::map<std::string, int>{{second, 30}}));
    // The pressed game is stored, and a new run neither draws it nor downloads its pictures.
    model.reset();
    ImageCache::Reset();
    ForgetPictures();
    const int asked = server->Requests("/" + first + "-window.png");
    CrossPromoModel& again = MakeModel(CrossPromoRandomMode::SameForAll);
    EXPECT_EQ(Draws(again, 30), (std::map<std::string, int>{{second, 30}}));
    EXPECT_EQ(server->Requests("/" + first + "-window.png"), asked);
    EXPECT_FALSE(config.Find(first)->IsReady());
}

// The full window: after enough completed levels, when enabled, at most once a calendar day.
TEST_F(CrossPromoTest, TheFullWindowShowsOnceADayAfterEnoughLevelsWhenEnabled) {
    CrossPromoModel& promo = StartContext();
    auto& windows = Get<Loomkit::Windows::WindowModel>();
    Complete({{0, 0}});
    EXPECT_FALSE(promo.TryShowInterstitial()); // one level of two
    Complete({{0, 1}});
    config.enabledPlacements = {CrossPromoPlacement::Market};
    EXPECT_FALSE(promo.TryShowInterstitial());               // not enabled
    EXPECT_TRUE(promo.CanShow(CrossPromoPlacement::Market)); // banners do not ask
    config.enabledPlacements = {CrossPromoPlacement::Interstitial};
    EXPECT_TRUE(promo.TryShowInterstitial());
    EXPECT_NE(dynamic_cast<CrossPromoWindow*>(windows.GetTop()), nullptr);
    EXPECT_FALSE(promo.TryShowInterstitial()); // the same day
    Loom::WallClock::Set(*Loom::WallClock::ParseIso8601("2027-03-01T23:59"));
    EXPECT_FALSE(promo.CanShow(CrossPromoPlacement::Interstitial));
    Loom::WallClock::Set(*Loom::WallClock::ParseIso8601("2027-03-02T00:00"));
    EXPECT_TRUE(promo.CanShow(CrossPromoPlacement::Interstitial));
}

// A placement reports that it tries to show and what it shows (both left out of the built-in
// service); pressed, it reports the press to every service, opens the game's link and the game is
// remembered. The marketplace banner shows again each time its tab starts showing, and only then.
TEST_F(CrossPromoTest, PlacementsReportWhatTheyShowAndOpenThePressedGame) {
    StartContext();
    std::vector<std::string> opened;
    Loom::Application::SetUrlOpener([&](std::string_view url) { opened.emplace_back(url); });
    Loom::SceneObject& screen = Loom::SceneObject::Create("Screen");
    Loom::SceneObject* banner = nullptr;
    {
        Loom::SceneManager::AwakeBatch batch;
        banner = &CrossPromoTemplates::Banner(screen, CrossPromoPlacement::Result);
    }
    auto& view = *banner->GetComponent<CrossPromoPlacementView>();
    ASSERT_TRUE(view.Data().has_value());
    EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"CrossPromoTryShow", "CrossPromoShow"}));
    const Loomkit::Analytics::AnalyticsEvent& shown = analytics.events[1];
    EXPECT_TRUE(shown.IsExcluded("engine"));
    EXPECT_TRUE(analytics.events[0].IsExcluded("engine"));
    const std::string game = view.Data()->gameName;
    std::vector<std::string> parameters;
    for (const auto& [name, value] : shown.parameters)
        parameters.push_back(name + "=" + Loomkit::Analytics::AnalyticsEvent::Text(value));
    EXPECT_EQ(parameters,
              (std::vector<std::string>{"version=" + std::string(Loom::Application::Version()),
                                        "date=" + Loomkit::Analytics::AnalyticsEvent::ShortDate(), "placement=Result",
                                        "gameName=" + game, "imageUrl=" + config.Find(game)->banner.imageUrl}));
    EXPECT_EQ(view.image->sprite, config.Find(game)->banner.image);

    view.Click();
    EXPECT_EQ(analytics.Names().back(), "CrossPromoClick");
    EXPECT_FALSE(analytics.events.back().IsExcluded("engine"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://games.example/" + game}));
    EXPECT_TRUE(Get<CrossPromoModel>().save.IsClicked(game));

    analytics.events.clear();
    Loom::SceneObject* market = nullptr;
    {
        Loom::SceneManager::AwakeBatch batch;
        market = &CrossPromoTemplates::Banner(screen, CrossPromoPlacement::Market);
    }
    EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"CrossPromoShow"}));
    auto& tabShowing = Get<Loomkit::Tabs::TabShowingSignal>();
    tabShowing.Dispatch(Loomkit::Tabs::TabType::Gameplay);
    EXPECT_EQ(analytics.events.size(), 1u);
    tabShowing.Dispatch(Loomkit::Tabs::TabType::Marketplace);
    EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"CrossPromoShow", "CrossPromoTryShow", "CrossPromoShow"}));
    // With nothing left to show, the banner hides itself at the next showing.
    for (const CrossPromoData& data : config.datas)
        Get<CrossPromoModel>().SetClicked(data);
    tabShowing.Dispatch(Loomkit::Tabs::TabType::Marketplace);
    EXPECT_FALSE(market->IsActiveSelf());
    screen.Destroy();
}

// The full window fed by the server shows the game's picture on the screen; in a second run with the
// server gone it shows the same picture from the cache.
TEST_F(CrossPromoTest, TheWindowShowsItsPictureAndLaterFromTheCacheWithoutTheServer) {
    Complete({{0, 0}, {0, 1}});
    config.datas.resize(1); // Alpha alone: its window picture is 10 x 20 pixels of (200, 40, 40)
    const auto shownOnScreen = [&] {
        Run(90); // the window drops in
        auto* window = dynamic_cast<CrossPromoWindow*>(Get<Loomkit::Windows::WindowModel>().GetTop());
        ASSERT_NE(window, nullptr);
        auto* view = window->GameObject().GetComponentInChildren<CrossPromoPlacementView>();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->image->sprite, nullptr);
        EXPECT_EQ(view->image->sprite->PixelSize(), (Loom::Vector2{10, 20}));
        const Loom::PixelImage screen = platform->ReadScreen();
        // The picture keeps its shape in the window's middle: red in the centre and near its sides,
        // the window's panel beside it.
        for (const auto& [x, y] : {std::pair{270, 480}, {270, 200}, {270, 760}, {200, 480}, {340, 480}}) {
            const std::uint8_t* pixel = screen.At(x, y);
            EXPECT_NEAR(pixel[0], 200, 3) << x << "," << y;
            EXPECT_NEAR(pixel[1], 40, 3) << x << "," << y;
            EXPECT_NEAR(pixel[2], 40, 3) << x << "," << y;
        }
        EXPECT_LT(screen.At(60, 480)[0], 100);  // the panel left of the picture
        EXPECT_GT(screen.At(470, 140)[0], 150); // the close button's cross
    };
    CrossPromoModel& promo = StartContext(true);
    ASSERT_TRUE(promo.TryShowInterstitial());
    shownOnScreen();
    const std::string stored = ImageCache::Utils::GetCachedPath(config.datas[0].interstitial.imageUrl);
    EXPECT_TRUE(std::filesystem::is_regular_file(stored));

    // A new run on the next day: the server is gone, the pictures come from the cache folder.
    StopDrawing();
    context.reset();
    Loom::Testing::EngineFixture::TearDown();
    Loom::Testing::EngineFixture::SetUp();
    ImageCache::Reset();
    server.reset();
    ForgetPictures();
    Loom::WallClock::Set(*Loom::WallClock::ParseIso8601("2027-03-02T10:00"));
    CrossPromoModel& again = StartContext(true);
    ASSERT_TRUE(config.datas[0].IsReady());
    ASSERT_TRUE(again.TryShowInterstitial());
    shownOnScreen();
}
