/*
 * Checks when the splash and preloader scenes hand over to the next scene. The splash tests
 * replace the dependency evaluator, load "Splash" and step frames until its loader component loads
 * "Framework", which merely counts its loads. The evaluator runs off the test thread, so those
 * tests mix real sleeps with frame steps. The preloader test registers its own scenes and works in
 * frame time alone.
 */
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/MemoryStore.h"
#include "framework/config/ServiceDependencies.h"
#include "framework/startup/LoadScene.h"
#include "framework/startup/Preloader.h"
#include "tests/engine/support/EngineFixture.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace Loomkit::Startup;
using Loomkit::Config::ServiceDependencies;

namespace {

class StartupTest : public Loom::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ServiceDependencies::Reset();
        // The builder reads timeout and minimum when the scene is loaded, so a test has to set
        // them before it calls LoadScene.
        Loom::SceneManager::RegisterScene("Splash", [this](Loom::Scene&) {
            loader = &Loom::SceneObject::Create("Loader").AddComponent<LoadScene>();
            loader->FrameworkScene = "Framework";
            loader->dependencyTimeout = timeout;
            loader->minimumSeconds = minimum;
        });
        Loom::SceneManager::RegisterScene("Framework", [this](Loom::Scene&) { ++frameworkLoads; });
    }
    void TearDown() override {
        // Lets an evaluator still looping on this flag return before the state is reset. It reads
        // the flag through the fixture, so it must not go on waiting once the fixture is gone.
        release = true;
        ServiceDependencies::Reset();
        ServiceDependencies::SetEvaluator(nullptr);
        EngineFixture::TearDown();
    }

    LoadScene* loader = nullptr;
    float timeout = 5.0f;
    float minimum = 0.0f;
    int frameworkLoads = 0;
    // Atomic because the test thread writes it while the check's thread polls it.
    std::atomic<bool> release{false};
};

TEST_F(StartupTest, TheFrameworkSceneLoadsOnlyOnceTheCheckHasCompleted) {
    ServiceDependencies::SetEvaluator([this](const std::string&) {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ServiceDependencies::Status::NoRemoteUrl;
    });
    Loom::SceneManager::LoadScene("Splash");
    // Ten frames pass while the check is held, and the loader must stay on the splash.
    Run(10);
    EXPECT_EQ(frameworkLoads, 0);
    release = true;
    // The sleep gives the check's thread real time to return, and the step lets the loader see the
    // result. The bound of 2000 rounds makes a failure end the test instead of hanging it.
    for (int i = 0; i < 2000 && frameworkLoads == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Step();
    }
    EXPECT_EQ(frameworkLoads, 1);
    EXPECT_EQ(ServiceDependencies::CurrentStatus(), ServiceDependencies::Status::NoRemoteUrl);
    // Further frames must not load the scene a second time.
    Run(3);
    EXPECT_EQ(frameworkLoads, 1);
}

TEST_F(StartupTest, ACheckThatNeverAnswersIsGivenUpAfterTheTimeLimit) {
    ServiceDependencies::SetEvaluator([this](const std::string&) {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ServiceDependencies::Status::Available;
    });
    timeout = 0.05f; // real seconds
    Loom::Log::Capture capture;
    Loom::SceneManager::LoadScene("Splash");
    Step();
    EXPECT_EQ(frameworkLoads, 0);
    // The 60 ms sleep passes the 50 ms limit with no frame in between, so the next step is the
    // first that can notice it.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    Step();
    EXPECT_EQ(frameworkLoads, 1);
    EXPECT_TRUE(ServiceDependencies::Initialized());
    // The remote services stay off for the run: their check did not resolve.
    EXPECT_FALSE(ServiceDependencies::Check());
    EXPECT_EQ(ServiceDependencies::CurrentStatus(), ServiceDependencies::Status::TimedOut);
    const auto errors = capture.Texts(Loom::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("did not complete within"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("local configuration"), std::string::npos) << errors[0];
    // The abandoned check finishing late changes nothing.
    release = true;
    // The released check polls once per millisecond, so 20 ms is ample for it to return Available,
    // which must not replace TimedOut.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ServiceDependencies::CurrentStatus(), ServiceDependencies::Status::TimedOut);
}

// A check that completes at once still leaves the splash up for its minimum real time, and not
// much longer.
TEST_F(StartupTest, TheSplashStaysItsMinimumTimeWhenTheCheckIsQuick) {
    ServiceDependencies::SetEvaluator([](const std::string&) { return ServiceDependencies::Status::NoRemoteUrl; });
    minimum = 0.3f;
    // Taken before the load, so the measured time covers the whole splash.
    const auto start = std::chrono::steady_clock::now();
    Loom::SceneManager::LoadScene("Splash");
    while (frameworkLoads == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Step();
    }
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(frameworkLoads, 1);
    EXPECT_GE(waited, 0.3);
    EXPECT_LT(waited, 1.5);
}

TEST_F(StartupTest, ThePreloaderMovesOnAfterTwoSecondsSkippingOneSceneOnFirstBoot) {
    Loom::ScopedSharedStore store{std::make_unique<Loom::MemoryStore>()};
    std::vector<std::string> loads;
    Loom::SceneManager::Reset();
    // Registration order matters: the preloader goes to the scene registered after it, or to the
    // one after that when the first-boot flag is 1.
    Loom::SceneManager::RegisterScene(
        "Preloader", [](Loom::Scene&) { Loom::SceneObject::Create("Preloader").AddComponent<Preloader>(); });
    Loom::SceneManager::RegisterScene("Next", [&](Loom::Scene&) { loads.push_back("Next"); });
    Loom::SceneManager::RegisterScene("AfterNext", [&](Loom::Scene&) { loads.push_back("AfterNext"); });
    for (int firstBoot : {0, 1}) {
        Loom::KeyValueStore::Shared().SetInt(Preloader::FIRST_BOOT_KEY, firstBoot);
        Loom::SceneManager::LoadScene("Preloader");
        // The wait starts in the first frame (the preloader's start step, at 0.125 s).
        Run(16, 0.125f);
        // Sixteen steps of 0.125 s make 2 s of frames, but the wait began at the end of the first,
        // so 1.875 s of it have passed. The step size is exact in binary, so no rounding blurs the
        // limit.
        EXPECT_TRUE(loads.empty());
        Step(0.125f); // exactly 2 s after it
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0], firstBoot == 1 ? "AfterNext" : "Next");
        loads.clear();
    }
}

} // namespace
