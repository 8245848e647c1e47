// The main screen at 540x960 headless: one frame (update and render) while the tabs slide back
// and forth between the board and the level packs, the board generated and shown in its tab.
// Besides the mean it reports the slowest frame, since a slide must never drop one.
#include "app/FrameworkContext.h"
#include "app/FrameworkScene.h"
#include "app/GameplayApp.h"
#include "app/KernelStartup.h"
#include "app/Options.h"
#include "engine/app/FrameLoop.h"
#include "engine/render/RenderResources.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/store/DataFolder.h"
#include "engine/store/MemoryStore.h"
#include "framework/tabs/TabModel.h"
#include "gameplay/tab/GameplayView.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>

using namespace Loom;

namespace {

class ShellBench {
public:
    ShellBench() {
        SceneManager::Reset();
        RunFolders::Set({}, std::string(LOOM_SOURCE_DIR) + "/content");
        PlatformOptions options;
        options.headless = true;
        options.width = 540;
        options.height = 960;
        platform.emplace(options);
        RenderResources::Preload(platform->Device());
        ConfigureGameplay(Options::Parse({}));
        if (!SceneManager::IsRegistered("Gameplay"))
            SceneManager::RegisterScene("Gameplay", BuildGameplayProgramScene);
        RegisterFrameworkScene({true, true});
        SceneManager::LoadScene(FRAMEWORK_SCENE);
        // The context starts, the board is generated and shown in its tab.
        for (int i = 0; i < 30; ++i)
            Frame();
        tabs = &SceneManager::FindObjectOfType<Loomkit::Context::FrameworkContextView>()
                    ->Context()
                    ->injectionBinder->GetInstance<Loomkit::Tabs::TabModel>();
    }
    ~ShellBench() {
        SceneManager::Reset();
        RunFolders::Set({}, {});
    }

    void Frame() {
        FrameLoop::Main().Step(1.0f / 60.0f);
        Renderer::RenderFrame(platform->Device());
    }
    // Starts the next slide once the last one has ended.
    void KeepSliding() {
        if (tabs->tabContainer->Screens().IsSliding())
            return;
        using Loomkit::Tabs::TabType;
        tabs->ShowTab(tabs->currentTab == TabType::Gameplay ? TabType::LevelPacks : TabType::Gameplay, true);
    }

    ScopedSharedStore store{std::make_unique<MemoryStore>()};
    std::optional<SdlPlatform> platform;
    Loomkit::Tabs::TabModel* tabs = nullptr;
};

void BM_TabSlideFrame(benchmark::State& state) {
    ShellBench bench;
    double slowest = 0.0;
    for (auto _ : state) {
        bench.KeepSliding();
        const auto start = std::chrono::steady_clock::now();
        bench.Frame();
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["slowest_ms"] = slowest;
    // The software renderer's images prepared at their drawn size and tint, held after the slides.
    state.counters["prepared_MiB"] = static_cast<double>(bench.platform->Device().PreparedBytes()) / (1 << 20);
}
BENCHMARK(BM_TabSlideFrame)->Unit(benchmark::kMicrosecond);

} // namespace
