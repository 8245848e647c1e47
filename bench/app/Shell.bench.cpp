// The main screen at 540x960 headless: one frame (update and render) while the tabs slide back
// and forth between the board and the level packs, the board generated and shown in its tab.
// Besides the mean it reports the slowest frame, since a slide must never drop one.
#include "bench/app/FrameworkSceneRun.h"
#include "framework/tabs/TabModel.h"
#include "gameplay/tab/GameplayView.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace Loom;

namespace {

class ShellBench : public LoomBench::FrameworkSceneRun {
public:
    ShellBench() : tabs(&Binder().GetInstance<Loomkit::Tabs::TabModel>()) {}

    // Starts the next slide once the last one has ended.
    void KeepSliding() {
        if (tabs->tabContainer->Screens().IsSliding())
            return;
        using Loomkit::Tabs::TabType;
        tabs->ShowTab(tabs->currentTab == TabType::Gameplay ? TabType::LevelPacks : TabType::Gameplay, true);
    }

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
