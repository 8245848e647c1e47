// The level packs tab at 540x960 headless, its first pack made 150 levels long (the content's packs
// hold 80). Besides the mean each benchmark reports the slowest frame.
//
// - BM_OpenPackPanel: the frame (update, layout and render) in which a pack card's press opens the
//   panel and fills it with 150 pooled level buttons; between iterations the panel closes and its
//   buttons go back to the pool (not timed). BM_OpenPackPanelUpdate times that frame without its render.
// - BM_PackPanelFlyIn: every frame (update and render) of the panel's flight after that opening frame,
//   while it grows, overshoots, settles and fades in, until it rests; then it closes and opens again
//   (not timed).
// - BM_ScrollPackPanel: one frame (update and render) of the open panel gliding after a fling,
//   flung again whenever it has come to rest.
#include "bench/app/FrameworkSceneRun.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/tabs/LevelPackSignals.h"
#include "framework/tabs/TabModel.h"
#include "gameplay/levelpacks/LevelPacksConfig.h"
#include "generation/BakedLevelConfig.h"
#include "progression/levelpackscreens/LevelPackViews.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>

using namespace Loom;

namespace {

constexpr int PACK_LEVELS = 150;

class PackScreenBench : public LoomBench::FrameworkSceneRun {
public:
    PackScreenBench() {
        auto& binder = Binder();
        auto& config = binder.GetInstance<Loomkit::LevelPacks::LevelPacksConfig>();
        Loomkit::LevelPacks::LevelPackData& pack = config.levelPacks.at(0);
        for (int l = pack.NumLevels(); l < PACK_LEVELS; ++l) {
            auto level = std::make_unique<Loomkit::LevelPacks::BakedLevelConfig>(1000 + l, 0);
            level->stars = 3;
            pack.SetLevel(l, std::move(level));
        }
        showPack = &binder.GetInstance<Loomkit::LevelPacks::ShowLevelPackSignal>();
        hidePack = &binder.GetInstance<Loomkit::LevelPacks::HideLevelPackSignal>();
        binder.GetInstance<Loomkit::Tabs::TabModel>().ShowTab(Loomkit::Tabs::TabType::LevelPacks, false);
        for (int i = 0; i < 30; ++i)
            Frame();
        panel = SceneManager::FindObjectOfType<Loomkit::LevelPacks::LevelPackView>(true);
    }
    // Closes the panel and lets it finish, so its buttons are back in the pool.
    void Close() {
        hidePack->Dispatch();
        for (int i = 0; i < 40 && panel->GameObject().IsActiveSelf(); ++i)
            Frame();
    }

    // The panel is still flying in: not yet at its resting place, size and opacity.
    bool FlyingIn() const {
        const auto& rect = panel->GameObject().GetComponent<RectTransform>();
        return panel->GameObject().GetTransform().GetLocalScale() != 1.0f ||
               rect->GetAnchoredPosition().y != panel->StartY() ||
               panel->GameObject().GetComponent<CanvasGroup>()->alpha != 1.0f || panel->contentGroup->alpha != 1.0f;
    }

    Loomkit::LevelPacks::ShowLevelPackSignal* showPack = nullptr;
    Loomkit::LevelPacks::HideLevelPackSignal* hidePack = nullptr;
    Loomkit::LevelPacks::LevelPackView* panel = nullptr;
};

double Milliseconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_OpenPackPanel(benchmark::State& state) {
    PackScreenBench bench;
    double slowest = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Close();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        bench.showPack->Dispatch(0, 300.0f);
        bench.Frame();
        slowest = std::max(slowest, Milliseconds(start));
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["buttons"] = static_cast<double>(bench.panel->levelButtons.size());
}
BENCHMARK(BM_OpenPackPanel)->Unit(benchmark::kMillisecond);

// The same opening frame without its render: the cards' and buttons' work and the layout alone.
void BM_OpenPackPanelUpdate(benchmark::State& state) {
    PackScreenBench bench;
    double slowest = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Close();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        bench.showPack->Dispatch(0, 300.0f);
        FrameLoop::Main().Step(1.0f / 60.0f);
        bench.panel->levelButtonsContainer->GetRect(); // lays the canvas out
        slowest = std::max(slowest, Milliseconds(start));
        state.PauseTiming();
        Renderer::RenderFrame(bench.platform->Device());
        state.ResumeTiming();
    }
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_OpenPackPanelUpdate)->Unit(benchmark::kMillisecond);

void BM_PackPanelFlyIn(benchmark::State& state) {
    PackScreenBench bench;
    double slowest = 0.0;
    int flights = 0;
    bool resting = true;
    for (auto _ : state) {
        if (resting) {
            state.PauseTiming();
            bench.Close();
            bench.showPack->Dispatch(0, 300.0f);
            bench.Frame();
            ++flights;
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        bench.Frame();
        slowest = std::max(slowest, Milliseconds(start));
        resting = !bench.FlyingIn();
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["frames_per_flight"] = static_cast<double>(state.iterations()) / std::max(1, flights);
}
BENCHMARK(BM_PackPanelFlyIn)->Unit(benchmark::kMillisecond);

void BM_ScrollPackPanel(benchmark::State& state) {
    PackScreenBench bench;
    bench.showPack->Dispatch(0, 300.0f);
    for (int i = 0; i < 60; ++i)
        bench.Frame();
    ScrollRect& scroll = *bench.panel->scrollRect;
    float direction = -1.0f;
    double slowest = 0.0;
    for (auto _ : state) {
        if (std::fabs(scroll.GetVelocity().y) < 50.0f) {
            // Fling towards the other end once the glide has died down.
            direction = -direction;
            scroll.SetVelocity({0.0f, direction * 4000.0f});
        }
        const auto start = std::chrono::steady_clock::now();
        bench.Frame();
        slowest = std::max(slowest, Milliseconds(start));
    }
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_ScrollPackPanel)->Unit(benchmark::kMillisecond);

} // namespace
