// Generator speed per parameter set of content/levels/generator.json: one attempt (Generate of
// one seed), one accepted level (the whole seed search of a level number), and the replay
// validator alone. Each benchmark also reports the median of individually timed runs
// ("median_us"), since attempts vary widely in cost. The attempt benchmark reports its cost per
// board cell ("ns_per_cell", boards of a set differ in size) and the heap allocations of a refused
// attempt once the generator has warmed up ("allocs_per_refused"): a refused attempt should make none.
#include "engine/base/Log.h"
#include "generation/LevelGenerationDriver.h"
#include "generation/LevelGeneratorParametersJson.h"
#include "tests/support/CountingAllocator.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

const std::vector<LevelGeneratorParameters>& ContentSets() {
    static const auto sets = LevelGeneratorParametersJson::ReadFile(LOOM_SOURCE_DIR "/content/levels/generator.json");
    return sets;
}

double MedianMicroseconds(std::vector<double>& samples) {
    if (samples.empty())
        return 0.0;
    auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

// Times each call of `run` and reports the median beside the benchmark's mean; returns the
// summed time of all calls in microseconds.
template <typename F> double TimedRuns(benchmark::State& state, F&& run) {
    std::vector<double> samples;
    samples.reserve(1 << 16);
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const auto end = std::chrono::steady_clock::now();
        const double microseconds = std::chrono::duration<double, std::micro>(end - start).count();
        total += microseconds;
        if (samples.size() < samples.capacity())
            samples.push_back(microseconds);
    }
    state.counters["median_us"] = MedianMicroseconds(samples);
    return total;
}

// Times `step(generator, set, n)` for n = 0, 1, ... on a generator of the parameter set picked
// by the benchmark's argument, with logging captured, and reports the average of what the steps
// return as `counter`.
template <typename F> void PerSetRuns(benchmark::State& state, const char* counter, F&& step) {
    const LevelGeneratorParameters& set = ContentSets().at(static_cast<std::size_t>(state.range(0)));
    LevelGenerator generator;
    generator.Initialize(set);
    Loom::Log::Capture quiet;
    std::int32_t next = 0;
    std::int64_t total = 0;
    TimedRuns(state, [&] {
        total += step(generator, set, next++);
        quiet.Clear();
    });
    state.SetLabel("set " + std::to_string(set.id));
    state.counters[counter] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kAvgIterations);
}

void BM_GenerateSeed(benchmark::State& state) {
    const LevelGeneratorParameters& set = ContentSets().at(static_cast<std::size_t>(state.range(0)));
    LevelGenerator generator;
    generator.Initialize(set);
    Loom::Log::Capture quiet;
    // Warm-up: the generator's buffers grow to the set's largest boards before anything is counted.
    constexpr std::int32_t kWarmUpSeeds = 2000;
    for (std::int32_t seed = -kWarmUpSeeds; seed < 0; ++seed)
        benchmark::DoNotOptimize(generator.Generate(seed));
    quiet.Clear();
    std::int32_t seed = 0;
    std::int64_t accepted = 0, refused = 0, refusedAllocations = 0, cells = 0;
    const double microseconds = TimedRuns(state, [&] {
        const long long before = LoomTest::HeapAllocations();
        auto level = generator.Generate(seed++);
        const long long allocations = LoomTest::HeapAllocations() - before;
        benchmark::DoNotOptimize(level);
        cells += static_cast<std::int64_t>(generator.levelSize.x) * generator.levelSize.y;
        if (level) {
            ++accepted;
        } else {
            ++refused;
            refusedAllocations += allocations;
        }
        quiet.Clear();
    });
    state.SetLabel("set " + std::to_string(set.id));
    state.counters["accepted"] = benchmark::Counter(static_cast<double>(accepted), benchmark::Counter::kAvgIterations);
    state.counters["cells"] = benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kAvgIterations);
    state.counters["ns_per_cell"] = cells > 0 ? microseconds * 1000.0 / static_cast<double>(cells) : 0.0;
    state.counters["allocs_per_refused"] =
        refused > 0 ? static_cast<double>(refusedAllocations) / static_cast<double>(refused) : 0.0;
}

void BM_AcceptedLevel(benchmark::State& state) {
    PerSetRuns(state, "seeds",
               [](LevelGenerator& generator, const LevelGeneratorParameters& set, std::int32_t levelNumber) {
                   auto found = FindLevel(generator, set, levelNumber);
                   benchmark::DoNotOptimize(found);
                   return found ? std::int64_t{found->attempts} : std::int64_t{0};
               });
}

// The replay of the stored solution on accepted levels of the largest set.
void BM_ReplayValidator(benchmark::State& state) {
    const LevelGeneratorParameters& set = ContentSets().back();
    LevelGenerator generator;
    generator.Initialize(set);
    std::vector<std::unique_ptr<LevelModel>> levels;
    {
        Loom::Log::Capture quiet;
        for (std::int32_t levelNumber = 0; levels.size() < 16 && levelNumber < 1000; ++levelNumber)
            if (auto found = FindLevel(generator, set, levelNumber))
                levels.push_back(std::move(found->level));
    }
    if (levels.empty()) {
        state.SkipWithError("no accepted level");
        return;
    }
    LevelWinnableValidator validator;
    std::size_t next = 0;
    TimedRuns(state, [&] {
        const bool won = validator.Validate(*levels[next++ % levels.size()], 0);
        benchmark::DoNotOptimize(won);
    });
    state.SetLabel("set " + std::to_string(set.id));
}

void PerSet(benchmark::internal::Benchmark* benchmark) {
    for (std::size_t i = 0; i < ContentSets().size(); ++i)
        benchmark->Arg(static_cast<std::int64_t>(i));
}

} // namespace

BENCHMARK(BM_GenerateSeed)->Apply(PerSet);
BENCHMARK(BM_AcceptedLevel)->Apply(PerSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayValidator);
