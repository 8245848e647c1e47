// The main screen at 540x960 headless: one frame (update and render) while the tabs slide back
// and forth between the board and the level packs, the board generated and shown in its tab.
// Besides the mean it reports the slowest frame, since a slide must never drop one. The slides
// start once the screen has settled (4 s after start-up); BM_FirstTabSlideFrame is a slide
// to the packs asked for at once, before their list is made.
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
    ShellBench() : tabs(&Binder().GetInstance<Loomkit::Tabs::TabModel>()) {
        // The level packs' list and pools are made in the frames after start-up: slides come after.
        for (int i = 0; i < SETTLE_FRAMES; ++i)
            Frame();
    }
    static constexpr int SETTLE_FRAMES = 240;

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
        slowest = std::max(slowest,
                           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["slowest_ms"] = slowest;
    // The software renderer's images prepared at their drawn size and tint, held after the slides.
    state.counters["prepared_MiB"] = static_cast<double>(bench.platform->Device().PreparedBytes()) / (1 << 20);
}
BENCHMARK(BM_TabSlideFrame)->Unit(benchmark::kMicrosecond);

// The frames of a slide to the packs a player asks for as soon as the board is there (frame 32 of
// a returning player's start), before the packs' list was made: it is made in the first frame.
// In English, Arabic (shaped, right to left) and Japanese (the CJK face): the argument.
constexpr const char* LOCALES[] = {"en", "ar", "ja"};
void BM_FirstTabSlideFrame(benchmark::State& state) {
    const char* locale = LOCALES[state.range(0)];
    state.SetLabel(locale);
    double slowest = 0.0, first = 0.0;
    double frames = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        LoomBench::FrameworkSceneRun run(locale);
        run.Frame();
        run.Frame();
        auto& tabs = run.Binder().GetInstance<Loomkit::Tabs::TabModel>();
        state.ResumeTiming();
        tabs.ShowTab(Loomkit::Tabs::TabType::LevelPacks, true);
        bool firstFrame = true;
        do {
            const auto start = std::chrono::steady_clock::now();
            run.Frame();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, ms);
            if (firstFrame)
                first = std::max(first, ms);
            firstFrame = false;
            ++frames;
        } while (tabs.tabContainer->Screens().IsSliding());
    }
    state.counters["slowest_ms"] = slowest;
    // The slide's first frame, the slowest of the runs: the packs' list and texts are made in it.
    state.counters["first_ms"] = first;
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FirstTabSlideFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
