#include "app/KernelStartup.h"

#include "app/FrameworkContext.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/DataFolder.h"
#include "engine/store/MemoryStore.h"
#include "framework/api/LoomApi.h"
#include "framework/config/ConfigModel.h"
#include "framework/config/IRemoteConfigService.h"
#include "framework/config/ServiceDependencies.h"
#include "tests/engine/support/EngineFixture.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using namespace Loom;
using Loomkit::Api::LoomApi;
using Loomkit::Context::FrameworkContextView;

namespace {

class KernelStartupTest : public Testing::EngineFixture {
protected:
    // The audio settings and the analytics user properties are read from the store while the context starts.
    Loom::ScopedSharedStore store{std::make_unique<Loom::MemoryStore>()};

    void SetUp() override {
        EngineFixture::SetUp();
        LoomApi::Reset();
        Loomkit::Config::ServiceDependencies::Reset();
        RunFolders::Set({}, std::filesystem::path(LOOM_SOURCE_DIR) / "content");
        RegisterFrameworkScene();
        // What the first scene sees of the kernel while it is being built.
        SceneManager::RegisterScene("First", [this](Scene&) {
            auto* view = FindObjectOfType<FrameworkContextView>();
            kernelUpWhenBuilt = view && view->Context()->IsStarted() && LoomApi::audioPlayerModel != nullptr;
            ++firstBuilds;
        });
        SceneManager::RegisterScene("Next", [](Scene&) {});
    }
    void TearDown() override {
        LoomApi::Reset();
        RunFolders::Set({}, {});
        EngineFixture::TearDown();
    }

    bool kernelUpWhenBuilt = false;
    int firstBuilds = 0;
};

TEST_F(KernelStartupTest, TheContextIsStartedBeforeTheFirstSceneAndOutlivesLaterLoads) {
    auto& context = StartKernel("First");
    EXPECT_EQ(firstBuilds, 1);
    EXPECT_TRUE(kernelUpWhenBuilt);
    EXPECT_TRUE(Loomkit::Config::ServiceDependencies::Initialized());
    EXPECT_EQ(SceneManager::GetActiveScene().GetName(), "First");
    EXPECT_NE(context.injectionBinder->TryGetInstance<Loomkit::Config::ConfigModel>(), nullptr);

    // The next level is loaded on its own; the kernel stays.
    SceneManager::LoadScene("Next");
    Step();
    ASSERT_EQ(FindObjectsOfType<FrameworkContextView>().size(), 1u);
    EXPECT_EQ(FindObjectOfType<FrameworkContextView>()->Context(), &context);
}

TEST_F(KernelStartupTest, ContentTheConfigurationCannotUseStopsStartUpBeforeTheFirstScene) {
    RunFolders::Set({}, "/nonexistent/content");
    EXPECT_THROW(StartKernel("First"), Loomkit::Config::ContentError);
    EXPECT_EQ(firstBuilds, 0);
}

TEST_F(KernelStartupTest, ACheckThatDoesNotAnswerInTimeIsGivenUpAndTheKernelStartsWithoutRemoteValues) {
    using Loomkit::Config::ServiceDependencies;
    // The given-up check runs on in a detached thread after the test returns, so the flag it waits for is
    // shared with it rather than living on this test's stack.
    const auto release = std::make_shared<std::atomic<bool>>(false);
    ServiceDependencies::SetEvaluator([release](const std::string&) {
        while (!*release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ServiceDependencies::Status::Available;
    });
    auto& context = StartKernel("First", 0.05f);
    EXPECT_EQ(firstBuilds, 1);
    auto& remote = context.injectionBinder->GetInstance<Loomkit::Config::IRemoteConfigService>();
    EXPECT_NE(dynamic_cast<Loomkit::Config::NullRemoteConfigService*>(&remote), nullptr) << "remote values stay off";
    EXPECT_EQ(ServiceDependencies::CurrentStatus(), ServiceDependencies::Status::TimedOut);
    *release = true;
    ServiceDependencies::SetEvaluator(nullptr);
}

} // namespace
