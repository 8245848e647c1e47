// The interface gallery (buttons, toggles, texts, icons and a 150-item grid in a scroll view) at
// 540x960 headless: a frame while the scroll view is flung (update and layout, then the render),
// and an unchanged frame, counting layout passes and text rasterisations per frame (and the unchanged
// frame's heap allocations).
#include "app/UiGalleryScene.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/store/DataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/support/CountingAllocator.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <optional>
#include <stdexcept>

using namespace Loom;

namespace {

class GalleryBench {
public:
    GalleryBench() {
        SceneManager::Reset();
        RunFolders::Set({}, std::string(LOOM_SOURCE_DIR) + "/content");
        PlatformOptions options;
        options.headless = true;
        options.width = 540;
        options.height = 960;
        platform.emplace(options);
        if (!SceneManager::IsRegistered("ui-gallery"))
            SceneManager::RegisterScene("ui-gallery", BuildUiGalleryScene);
        SceneManager::LoadScene("ui-gallery");
        FrameLoop::Main().Step(1.0f / 60.0f);
        // The gallery's own canvas (the backdrop has one too).
        for (Canvas* c : Canvas::All())
            if (c->GameObject().GetName() == "Gallery")
                canvas = c;
        if (canvas == nullptr || (scroll = canvas->GameObject().GetComponentInChildren<ScrollRect>()) == nullptr)
            throw std::logic_error("ui_bench: the gallery scene has no Gallery canvas with a scroll view");
        for (int i = 0; i < 3; ++i)
            Frame(true);
    }
    ~GalleryBench() {
        SceneManager::Reset();
        RunFolders::Set({}, {});
    }

    // Keeps the grid gliding: a new fling up or down whenever the last one has nearly stopped.
    void Fling() {
        if (std::abs(scroll->GetVelocity().y) < 200.0f) {
            direction = -direction;
            scroll->SetVelocity({0.0f, 2500.0f * direction});
        }
    }
    // The frame's update phases and the interface layout they caused.
    void Update() {
        FrameLoop::Main().Step(1.0f / 60.0f);
        for (Canvas* c : Canvas::All())
            c->Elements();
    }
    void Render() { Renderer::RenderFrame(platform->Device()); }
    void Frame(bool render) {
        Update();
        if (render)
            Render();
    }

    std::optional<SdlPlatform> platform;
    Canvas* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    float direction = -1.0f;
};

void Count(benchmark::State& state, GalleryBench& bench, std::uint64_t layouts, std::uint64_t rasterised) {
    // The software renderer's images prepared at their drawn size and tint, held at the end.
    state.counters["prepared_MiB"] = static_cast<double>(bench.platform->Device().PreparedBytes()) / (1 << 20);
    state.counters["layouts/frame"] =
        benchmark::Counter(static_cast<double>(Canvas::LayoutPassCount() - layouts), benchmark::Counter::kAvgIterations);
    state.counters["rasterised/frame"] = benchmark::Counter(static_cast<double>(Text::RasterisationCount() - rasterised),
                                                            benchmark::Counter::kAvgIterations);
}

void BM_GalleryFlingUpdateAndLayout(benchmark::State& state) {
    GalleryBench bench;
    const auto layouts = Canvas::LayoutPassCount(), rasterised = Text::RasterisationCount();
    for (auto _ : state) {
        state.PauseTiming();
        bench.Fling();
        state.ResumeTiming();
        bench.Update();
        state.PauseTiming();
        bench.Render(); // drawn as in the game, but not timed here
        state.ResumeTiming();
    }
    Count(state, bench, layouts, rasterised);
}
BENCHMARK(BM_GalleryFlingUpdateAndLayout)->Unit(benchmark::kMicrosecond);

void BM_GalleryFlingRender(benchmark::State& state) {
    GalleryBench bench;
    const auto layouts = Canvas::LayoutPassCount(), rasterised = Text::RasterisationCount();
    for (auto _ : state) {
        state.PauseTiming();
        bench.Fling();
        bench.Update();
        state.ResumeTiming();
        bench.Render();
    }
    Count(state, bench, layouts, rasterised);
}
BENCHMARK(BM_GalleryFlingRender)->Unit(benchmark::kMicrosecond);

void BM_GalleryUnchangedFrame(benchmark::State& state) {
    GalleryBench bench;
    bench.scroll->SetVelocity({});
    for (int i = 0; i < 120; ++i) // let everything settle
        bench.Frame(true);
    const auto layouts = Canvas::LayoutPassCount(), rasterised = Text::RasterisationCount();
    const long long allocations = LoomTest::HeapAllocations();
    for (auto _ : state)
        bench.Frame(true);
    Count(state, bench, layouts, rasterised);
    state.counters["allocations/frame"] = benchmark::Counter(
        static_cast<double>(LoomTest::HeapAllocations() - allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GalleryUnchangedFrame)->Unit(benchmark::kMicrosecond);

// From nothing to the gallery's first drawn frame: the headless platform (SDL, fonts found through
// fontconfig), the scene built and laid out, every text rasterised and every icon drawn once.
void BM_GalleryStartToFirstFrame(benchmark::State& state) {
    RunFolders::Set({}, std::string(LOOM_SOURCE_DIR) + "/content");
    for (auto _ : state) {
        if (!SceneManager::IsRegistered("ui-gallery"))
            SceneManager::RegisterScene("ui-gallery", BuildUiGalleryScene);
        PlatformOptions options;
        options.headless = true;
        SdlPlatform platform(options);
        SceneManager::LoadScene("ui-gallery");
        FrameLoop::Main().Step(1.0f / 60.0f);
        Renderer::RenderFrame(platform.Device());
        state.PauseTiming();
        SceneManager::Reset();
        state.ResumeTiming();
    }
    RunFolders::Set({}, {});
}
BENCHMARK(BM_GalleryStartToFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace
