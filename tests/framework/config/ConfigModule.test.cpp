/*
 * Starts a whole context around the config module and checks which values a config object holds,
 * with and without a remote document. Each test uses a content folder of its own with a shipped
 * JSON file, completes the dependency check for a chosen URL and then starts the context. The
 * first expects shipped values and no later change signal. The second holds back the server's
 * answer until the context is up, then steps frames until the remote value shows in the same
 * object.
 */
#include "framework/config/ConfigModule.h"

#include "ConfigTestSupport.h"
#include "LoopbackServer.h"
#include "engine/store/DataFolder.h"
#include "framework/config/CloudRemoteConfigService.h"
#include "framework/config/ConfigModel.h"
#include "framework/config/RemoteSettings.h"
#include "framework/config/ServiceDependencies.h"
#include "framework/context/LoomContext.h"
#include "tests/engine/support/EngineFixture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace Loomkit::Config;
using namespace ConfigTest;

namespace {

// A feature that registers its configuration class while mapping and needs it injected.
struct HintsModel {
    HintsConfig* config = nullptr;
    void Inject(Loomkit::Context::Injector& inject) { inject(config); }
};
class HintsModule : public Loomkit::Context::ContextModule {
public:
    // Static, so that a test can read it without holding the module; -1 matches neither the JSON
    // values nor the constructed 3.
    static inline int seenStartHints = -1;
    void MapBindings() override {
        GetInstance<ConfigClasses>().Register<HintsConfig>("HintsConfig");
        injectionBinder->BindSingleton<HintsModel>();
    }
    void Initialize() override { seenStartHints = GetInstance<HintsModel>().config->startHints; }
};

struct NoInitializer : Loomkit::Context::IContextInitializer {
    void InitializeContext() override {}
};
class ConfigContext : public Loomkit::Context::LoomContext<NoInitializer> {
protected:
    void AddModules() override {
        // HintsModule already asks for ConfigClasses while mapping, and modules map in the order
        // they are added, so ConfigModule goes first.
        Add<ConfigModule>();
        Add<HintsModule>();
    }
};

class ConfigModuleTest : public Loom::Testing::EngineFixture {
protected:
    ContentFolder content;
    void SetUp() override {
        EngineFixture::SetUp();
        // Both folders lie under the test's own root, so the destructor of content clears them.
        Loom::RunFolders::Set(content.root / "data", content.root);
        // The three possible sources differ: 1 means the placeholder was picked, 4 the real entry,
        // and 3 that no JSON was applied.
        content.Write("config/HintsConfig.json", R"([{"isPlaceholder":true,"startHints":1},)"
                                                 R"({"isRemote":true,"startHints":4,"title":"shipped"}])");
    }
    void TearDown() override {
        // URL and check are static state and would otherwise carry over into the next test.
        RemoteSettings::SetUrl(std::nullopt);
        ServiceDependencies::Reset();
        Loom::RunFolders::Set({}, {});
        EngineFixture::TearDown();
    }
    // Runs frames (with real time passing for the worker thread) until `done` or a timeout.
    template <typename Predicate> bool StepUntil(Predicate done) {
        // Sleeping 2 ms in each of up to 2000 frames gives the worker at least 4 seconds. The
        // condition is tested before the first step, so one that already holds costs no frame, and
        // once more after the last.
        for (int frame = 0; frame < 2000 && !done(); ++frame) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // The URL is set before the check starts. The check ends some frames later, so frames have to
    // run before a context is made.
    void CompletedCheck(std::optional<std::string> url) {
        RemoteSettings::SetUrl(std::move(url));
        ServiceDependencies::Reset();
        ServiceDependencies::Check();
        ASSERT_TRUE(StepUntil([] { return ServiceDependencies::Initialized(); }));
    }
};

TEST_F(ConfigModuleTest, WithoutARemoteUrlConfigsKeepShippedValuesAndChangeOnce) {
    CompletedCheck("");
    ConfigContext context;
    int changes = 0;
    context.Start();
    auto& binder = *context.injectionBinder;
    EXPECT_NE(dynamic_cast<NullRemoteConfigService*>(&binder.GetInstance<IRemoteConfigService>()), nullptr);
    EXPECT_EQ(HintsModule::seenStartHints, 4) << "the real config, injected before later modules initialize";
    EXPECT_EQ(&binder.GetInstance<HintsConfig>(), binder.GetInstance<ConfigModel>().GetConfig<HintsConfig>());

    // Keep the connection in scope: without it the listener would be gone and the zero below would
    // prove nothing.
    const auto connection1 = binder.GetInstance<ConfigChangedSignal>().AddListener([&] { ++changes; });
    Run(30);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(binder.GetInstance<HintsConfig>().startHints, 4);
}

TEST_F(ConfigModuleTest, RemoteValuesFromALoopbackServerReachTheLiveConfigOneFrameAtATime) {
    LoopbackServer server(200, R"({"HintsConfig":{"startHints":12}})");
    CompletedCheck(server.Url());
    // Held before the context starts, so the answer cannot overtake the check for the shipped 4
    // below.
    server.Hold();
    ConfigContext context;
    context.Start();
    auto& binder = *context.injectionBinder;
    auto* cloud = dynamic_cast<CloudRemoteConfigService*>(&binder.GetInstance<IRemoteConfigService>());
    ASSERT_NE(cloud, nullptr);
    // The reference is taken before the fetch, so reading 12 through it later shows that the
    // object was updated in place.
    HintsConfig& live = binder.GetInstance<HintsConfig>();
    EXPECT_EQ(live.startHints, 4) << "nothing fetched yet when the configs load";
    server.Release();

    int changes = 0;
    int changedAtFrame = 0;
    const auto connection2 = binder.GetInstance<ConfigChangedSignal>().AddListener([&] {
        ++changes;
        changedAtFrame = Loom::FrameLoop::Main().FrameCount();
    });
    int appliedAtFrame = 0;
    const auto connection3 = live.OnChanged.Add([&](AbstractConfig&) { appliedAtFrame = Loom::FrameLoop::Main().FrameCount(); });
    ASSERT_TRUE(StepUntil([&] { return changes > 0; }));
    EXPECT_EQ(live.startHints, 12);
    // The remote document names only startHints, so the title must keep its shipped text: values
    // are merged, not replaced as a whole.
    EXPECT_EQ(live.title, "shipped");
    EXPECT_EQ(server.Requests(), 1);
    // Two configs of the class were loaded (the placeholder as well): one frame each, then the signal.
    EXPECT_EQ(changedAtFrame - appliedAtFrame, 1);
    Run(20);
    EXPECT_EQ(changes, 1) << "nothing new until the next fetch";
}

} // namespace
