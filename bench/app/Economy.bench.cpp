// The economy's screens at 540x960 headless. Besides the mean each benchmark reports the slowest frame.
//
// - BM_OpenSkinsScreen: every frame (update and render) of the slide to the marketplace tab; the
//   first iteration is the first opening after start-up, when its ten skin previews are first drawn
//   (first_opening_slowest_ms); the board's tab comes back between iterations (not timed).
// - BM_DailyBonusWindow: every frame of the daily bonus window from its show through its drop, the
//   timeline's step and the reward's burst, until it rests; the window goes between iterations (not timed).
// - BM_SkinPreview: drawing one skin's preview picture from its colour scheme.
// With LOOM_BENCH_FRAMES set, BM_DailyBonusWindow prints each frame's processor time (to find the slow one).
#include "bench/app/FrameworkSceneRun.h"
#include "economy/dailybonus/DailyBonusModel.h"
#include "economy/dailybonus/DailyBonusViews.h"
#include "economy/marketplace/SkinPreview.h"
#include "engine/app/WallClock.h"
#include "framework/tabs/TabModel.h"
#include "framework/windows/WindowFactory.h"
#include "framework/windows/WindowModel.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

using namespace Loom;

namespace {

double Milliseconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The processor time this thread has used, in milliseconds: a frame's own work, without the time the
// scheduler of a busy machine gave to others meanwhile.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void BM_OpenSkinsScreen(benchmark::State& state) {
    LoomBench::FrameworkSceneRun run;
    auto& tabs = run.Binder().GetInstance<Loomkit::Tabs::TabModel>();
    double slowest = 0.0, firstSlowest = 0.0, total = 0.0, slowestCpu = 0.0;
    int frames = 0;
    bool first = true;
    for (auto _ : state) {
        tabs.ShowTab(Loomkit::Tabs::TabType::Marketplace, true);
        // The slide lasts well under half a second.
        for (int i = 0; i < 30; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadMilliseconds();
            run.Frame();
            const double ms = Milliseconds(start);
            slowestCpu = std::max(slowestCpu, ThreadMilliseconds() - cpuStart);
            slowest = std::max(slowest, ms);
            if (first)
                firstSlowest = std::max(firstSlowest, ms);
            total += ms;
            ++frames;
        }
        first = false;
        state.PauseTiming();
        tabs.ShowTab(Loomkit::Tabs::TabType::Gameplay, false);
        for (int i = 0; i < 10; ++i)
            run.Frame();
        state.ResumeTiming();
    }
    state.counters["first_opening_slowest_ms"] = firstSlowest;
    state.counters["slowest_cpu_ms"] = slowestCpu;
    state.counters["slowest_ms"] = slowest;
    state.counters["mean_frame_ms"] = total / std::max(frames, 1);
}
BENCHMARK(BM_OpenSkinsScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DailyBonusWindow(benchmark::State& state) {
    LoomBench::FrameworkSceneRun run;
    auto& binder = run.Binder();
    auto& bonus = binder.GetInstance<Loomkit::DailyBonus::DailyBonusModel>();
    auto& factory = binder.GetInstance<Loomkit::Windows::WindowFactory>();
    auto& windows = binder.GetInstance<Loomkit::Windows::WindowModel>();
    double slowest = 0.0, total = 0.0, slowestCpu = 0.0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Claimed yesterday: today's bonus is on offer.
        bonus.claimedDayOfYear.Value(WallClock::LocalDayOfYear() == 1 ? 2 : WallClock::LocalDayOfYear() - 1);
        bonus.claimedDate.Value(0);
        state.ResumeTiming();
        factory.CreateWindow<Loomkit::DailyBonus::DailyBonusWindow, Loomkit::DailyBonus::DailyBonusWindowConstructor>()
            .Show();
        // Its drop, then 0.5 s, the step, 0.3 s and the 0.5 s burst: under two seconds.
        for (int i = 0; i < 110; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadMilliseconds();
            run.Frame();
            const double ms = Milliseconds(start);
            slowestCpu = std::max(slowestCpu, ThreadMilliseconds() - cpuStart);
            if (std::getenv("LOOM_BENCH_FRAMES"))
                std::fprintf(stderr, "frame %d: %.2f ms cpu\n", i, ThreadMilliseconds() - cpuStart);
            slowest = std::max(slowest, ms);
            total += ms;
            ++frames;
        }
        state.PauseTiming();
        windows.Hide();
        for (int i = 0; i < 40; ++i)
            run.Frame();
        state.ResumeTiming();
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["slowest_cpu_ms"] = slowestCpu;
    state.counters["mean_frame_ms"] = total / std::max(frames, 1);
}
BENCHMARK(BM_DailyBonusWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SkinPreview(benchmark::State& state) {
    const auto schemes =
        ColorConfigContainer::ReadFile(std::string(LOOM_SOURCE_DIR) + "/content/skins/colorschemes.json");
    for (auto _ : state)
        benchmark::DoNotOptimize(Loomkit::Marketplace::SkinPreview::Draw(schemes.colorConfigs.at(0)));
}
BENCHMARK(BM_SkinPreview)->Unit(benchmark::kMicrosecond);

} // namespace
