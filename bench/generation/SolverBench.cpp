// The solver on generated levels, each level timed on its own (the benchmark's mean hides how widely
// levels differ): the first solution of a 9 x 12 level of set 5, deciding whether it has a second
// one (cap 2), and the same on 15 x 15 boards (set 7 widened to 15 x 15 with 14 colours), with the
// share of those settled within one second. Counters: median_us, p90_us, max_us, settled_share.
#include "core/solver/LevelSolver.h"
#include "engine/base/Log.h"
#include "generation/LevelGenerationDriver.h"
#include "generation/LevelGeneratorParametersJson.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<LevelModel>> Levels(std::int32_t setID, std::int32_t width, std::int32_t height,
                                                std::int32_t colours, std::size_t count) {
    auto sets = LevelGeneratorParametersJson::ReadFile(LOOM_SOURCE_DIR "/content/levels/generator.json");
    LevelGeneratorParameters& set = sets.at(static_cast<std::size_t>(setID));
    // The height is drawn between the width and maxYSize; boards of another height are skipped.
    set.minXSize = set.maxXSize = width;
    set.maxYSize = height;
    if (colours > 0)
        set.minColors = set.maxColors = colours;
    LevelGenerationDriver driver(sets);
    Loom::Log::Capture quiet;
    std::vector<std::unique_ptr<LevelModel>> levels;
    for (std::int32_t number = 0; levels.size() < count && number < 40 * static_cast<std::int32_t>(count); ++number)
        if (auto level = driver.GenerateLevelNow(number, setID); level && level->level->size.y == height)
            levels.push_back(std::move(level->level));
    return levels;
}

void Solve(benchmark::State& state, const std::vector<std::unique_ptr<LevelModel>>& levels, std::int64_t cap,
           std::int64_t moveLimit = SolverOptions{}.moveLimit) {
    SolverOptions options;
    options.solutionCap = cap;
    options.moveLimit = moveLimit;
    std::vector<double> times(levels.size(), 0.0);
    std::size_t settled = 0, rounds = 0;
    for (auto _ : state) {
        // One iteration solves every level once, so each level weighs the same.
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            const SolverResult result = LevelSolver::Solve(*levels[i], options);
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            benchmark::DoNotOptimize(result.solutions);
            times[i] = rounds == 0 ? us : std::min(times[i], us);
            settled += rounds == 0 && result.outcome != SolverOutcome::GaveUp && us < 1e6;
        }
        ++rounds;
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["median_us"] = sorted[sorted.size() / 2];
    state.counters["p90_us"] = sorted[sorted.size() * 9 / 10];
    state.counters["max_us"] = sorted.back();
    state.counters["settled_share"] = static_cast<double>(settled) / static_cast<double>(levels.size());
}

const std::vector<std::unique_ptr<LevelModel>>& Set5Levels() {
    static const auto levels = Levels(5, 9, 12, 0, 60);
    return levels;
}
const std::vector<std::unique_ptr<LevelModel>>& Board15Levels() {
    static const auto levels = Levels(7, 15, 15, 14, 30);
    return levels;
}

void BM_Set5FirstSolution(benchmark::State& state) {
    Solve(state, Set5Levels(), 1);
}
void BM_Set5SecondSolution(benchmark::State& state) {
    Solve(state, Set5Levels(), 2);
}
// On 15 x 15 boards a search that has not settled within a second rarely does soon after; a budget
// of 300000 moves (about a second there) keeps the run short, and settled_share counts the levels
// answered within it and within one second.
void BM_Board15FirstSolution(benchmark::State& state) {
    Solve(state, Board15Levels(), 1, 300'000);
}
void BM_Board15SecondSolution(benchmark::State& state) {
    Solve(state, Board15Levels(), 2, 300'000);
}

} // namespace

BENCHMARK(BM_Set5FirstSolution)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Set5SecondSolution)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Board15FirstSolution)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Board15SecondSolution)->Unit(benchmark::kMillisecond)->Iterations(1);
