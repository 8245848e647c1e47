/*
 * Tests, inside the test process, how the framework's context starts from the shipped content, how
 * a run environment publishes its folders and opens the store, and where the scene builder places
 * the board's area. Much of what they touch is process-wide: the facade, the dependency check, the
 * folders, the remote address and the safe area. Each is therefore set before the object that
 * reads it is created and put back afterwards, or a later test would inherit it.
 */
#include "app/FrameworkContext.h"
#include "app/FrameworkScene.h"

#include "app/RunEnvironment.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/DataFolder.h"
#include "engine/ui/RectTransform.h"
#include "engine/store/MemoryStore.h"
#include "engine/tween/TweenManager.h"
#include "framework/api/LoomApi.h"
#include "framework/config/ConfigModel.h"
#include "framework/config/RemoteSettings.h"
#include "framework/config/ServiceDependencies.h"
#include "framework/prefs/CustomPP.h"
#include "framework/analytics/AnalyticsModel.h"
#include "framework/analytics/EngineAnalyticsService.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

using namespace Loomkit::Context;

namespace {

// An engine fixture with a store in memory and the source tree's content, so a context can start
// without a data folder. The store is a member, so it is in place before SetUp runs and outlives
// TearDown.
class FrameworkContextTest : public Loom::Testing::EngineFixture {
protected:
    // The audio settings and the analytics user properties are read from the store while the context starts.
    Loom::ScopedSharedStore store{std::make_unique<Loom::MemoryStore>()};

    void SetUp() override {
        EngineFixture::SetUp();
        // No data folder, only content.
        Loom::RunFolders::Set({}, std::filesystem::path(LOOM_SOURCE_DIR) / "content");
        Loomkit::Api::LoomApi::Reset();
    }
    // The framework's statics are cleared while the engine is still up; the base class takes the
    // engine down last.
    void TearDown() override {
        Loomkit::Api::LoomApi::Reset();
        Loomkit::Config::ServiceDependencies::Reset();
        Loom::RunFolders::Set({}, {});
        EngineFixture::TearDown();
    }
};

TEST_F(FrameworkContextTest, StartsFromTheShippedContentAndFillsTheFacade) {
    // Set to a value other than the expected one, so the 60 found below must come from the
    // context's start.
    Loom::Application::SetTargetFrameRate(0);
    // The dependency check has ended, here by giving up on it: the remote services are off.
    Loomkit::Config::ServiceDependencies::Reset();
    Loomkit::Config::ServiceDependencies::Check();
    // A limit of zero seconds ends the check at once without an answer, which is why the event
    // below carries dependenciesResolved=false.
    Loomkit::Config::ServiceDependencies::TimeOut(0.0f);
    // The capture has to exist before the view does, or the lines logged during the start would be
    // missed.
    Loom::Log::Capture capture;
    auto& view = Loom::SceneObject::Create("FrameworkContext").AddComponent<FrameworkContextView>();
    Step();
    FrameworkContext& context = *view.Context();
    ASSERT_TRUE(context.IsStarted());
    EXPECT_GE(context.ModuleCount(), 1u);
    EXPECT_NE(context.injectionBinder->TryGetInstance<Loomkit::Config::ConfigModel>(), nullptr);
    EXPECT_EQ(Loom::Application::TargetFrameRate(), 60);
    EXPECT_GE(Loom::TweenManager::Shared().TweenCapacity(), 500);
    EXPECT_GE(Loom::TweenManager::Shared().SequenceCapacity(), 150);
    EXPECT_NE(Loomkit::Api::LoomApi::audioPlayerModel, nullptr);

    // Analytics is the last module; the initializer's "AppStart" is the first event.
    auto* analytics = dynamic_cast<Loomkit::Analytics::AnalyticsModel*>(
        context.injectionBinder->TryGetInstance<Loomkit::Analytics::IAnalyticsService>());
    // Also null when the bound service is of another class, since the cast is checked at run time.
    ASSERT_NE(analytics, nullptr);
    ASSERT_EQ(analytics->Services().size(), 1u);
    EXPECT_EQ(analytics->Services()[0]->ServiceID(), Loomkit::Analytics::EngineAnalyticsService::SERVICE_ID);
    std::vector<std::string> events;
    for (const std::string& line : capture.Texts(Loom::LogLevel::Info))
        if (line.starts_with("[Analytics] Logging analytics event: "))
            events.push_back(line);
    ASSERT_EQ(events.size(), 1u);
    // The whole text is compared, so the order of the parameters counts as well as their values.
    EXPECT_EQ(events[0],
              "[Analytics] Logging analytics event: AppStart\nversion=" + std::string(Loom::Application::Version()) +
                  "\ndate=" + Loomkit::Analytics::AnalyticsEvent::ShortDate() + "\ndependenciesResolved=false\n");
}

TEST(RunEnvironment, ResolvesAndPublishesTheFoldersAndOpensTheStoreInTheDataFolder) {
    // The process id keeps test processes running side by side out of each other's folder; a
    // leftover from an earlier process with the same id is removed first.
    const auto data = std::filesystem::temp_directory_path() / ("loom-run-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    {
        RunEnvironment run({data.string(), "/opt/content", "file:///tmp/remote.json", "/usr/bin/loom"});
        EXPECT_EQ(Loom::RunFolders::Data(), data);
        EXPECT_EQ(Loom::RunFolders::Content(), std::filesystem::path("/opt/content"));
        EXPECT_EQ(Loomkit::Config::RemoteSettings::Url(), "file:///tmp/remote.json");
        // Written through the preference class while the environment is alive, so the value goes
        // to the store in its data folder.
        Loomkit::Prefs::IntPP("BackToGame.ViewCounter", 0) = 2;
    }
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.sqlite3"));
    // The folders are withdrawn when the environment ends, while the store's file stays.
    EXPECT_TRUE(Loom::RunFolders::Content().empty());
    {
        RunEnvironment again({data.string(), std::nullopt, std::nullopt, "/usr/bin/loom"});
        // The default here is 0, so a 2 can only have been read back from the file.
        EXPECT_EQ(Loomkit::Prefs::IntPP("BackToGame.ViewCounter", 0).Value(), 2);
    }
    // The remote address is process-wide as well and is cleared by hand for the tests that follow.
    Loomkit::Config::RemoteSettings::SetUrl(std::nullopt);
    std::filesystem::remove_all(data);
}

} // namespace

// The board's area lies between the head-up display's star row and its buttons, measured in the
// same safe-area frame as they are: on a phone with a notch all three move down together.
TEST_F(FrameworkContextTest, TheBoardsAreaRunsFromTheStarRowToTheButtonsInsideTheSafeArea) {
    Loom::SceneManager::RegisterScene("FrameworkAreaTest", [](Loom::Scene& scene) {
        // The tabs are built without starting the context, as only the layout is measured.
        Loom::BuildFrameworkScene(scene, {.tabs = true, .autoStartContext = false});
    });
    // The whole 540 by 960 screen, then one that loses 90 at the top and 960 - 90 - 820 = 50 at
    // the bottom.
    for (const Loom::Rect safe : {Loom::Rect{0, 0, 540, 960}, Loom::Rect{0, 90, 540, 820}}) {
        // Overridden before the scene loads, so the layout is built inside this area from the
        // start.
        Loom::Screen::SetSafeAreaOverride(safe);
        Loom::SceneManager::LoadScene("FrameworkAreaTest");
        Step();
        const auto screenRect = [](const char* path) {
            Loom::SceneObject* ui = nullptr;
            for (Loom::SceneObject* root : Loom::SceneManager::GetActiveScene().GetRootObjects())
                if (root->GetName() == "UI")
                    ui = root;
            Loom::SceneObject* object = ui ? ui->FindChild(path) : nullptr;
            EXPECT_NE(object, nullptr) << path;
            // A lambda that returns a value cannot use ASSERT, so a missing object is recorded as
            // a failure and an empty rectangle is returned.
            return object ? object->RequireComponent<Loom::RectTransform>().GetScreenRect() : Loom::Rect{};
        };
        const Loom::Rect stars = screenRect("Tabs/GameplayTab/HUD/Stars");
        const Loom::Rect buttons = screenRect("Tabs/GameplayTab/HUD/GameplayButtons");
        const Loom::Rect board = screenRect("Tabs/GameplayTab/SafeArea/BoardArea");
        // 112 below the safe area's top: 112 on the full screen and 202 with the notch.
        EXPECT_FLOAT_EQ(stars.y, safe.y + 112.0f);
        EXPECT_FLOAT_EQ(board.y, stars.y + stars.height + 8.0f) << "just below the stars";
        // y grows downwards, so the board's lower edge is y + height, and it ends 8 short of the
        // buttons.
        EXPECT_FLOAT_EQ(board.y + board.height, buttons.y - 8.0f) << "just above the buttons";
    }
    Loom::Screen::SetSafeAreaOverride(std::nullopt);
}
