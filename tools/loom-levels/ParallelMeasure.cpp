/*
 * Solves a list of levels on several threads and reports progress on standard error. Workers share
 * one atomic counter that hands out level indices, and each result is written to the slot of its
 * own index, so neither thread count nor finishing order changes the output. A second counter
 * tells the progress bar how many levels are done.
 */
#include "tools/loom-levels/ParallelMeasure.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace LoomLevels {

SolverOptions MeasureOptions(std::int64_t cap) {
    SolverOptions options;
    options.solutionCap = cap;
    options.moveLimit = 500'000;
    return options;
}

std::int32_t DefaultJobs() {
    // hardware_concurrency() returns 0 when the number is unknown; that becomes one job.
    return static_cast<std::int32_t>(std::max(1u, std::thread::hardware_concurrency()));
}

void ShowProgress(const std::string& label, std::int64_t done, std::int64_t total, const char* items) {
    constexpr std::int64_t kWidth = 30;
    // Done must not exceed total, or the count of blanks below turns negative. 7 of 20 fills 7 *
    // 30 / 20 = 10 marks; a total of 0 shows a full bar.
    const std::int64_t filled = total > 0 ? done * kWidth / total : kWidth;
    std::fprintf(stderr, "\r%s: [%s%s] %lld/%lld %s", label.c_str(),
                 std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(kWidth - filled), ' ').c_str(), static_cast<long long>(done),
                 static_cast<long long>(total), items);
    if (done == total)
        std::fprintf(stderr, "\n");
}

std::vector<MeasuredDifficulty> MeasureAll(const std::vector<const LevelModel*>& levels, std::int64_t cap,
                                           std::int32_t jobs, bool progress, const std::string& label,
                                           std::int64_t starMoveLimit) {
    std::vector<MeasuredDifficulty> measured(levels.size());
    std::atomic<std::size_t> next{0};
    std::atomic<std::int64_t> done{0};
    const SolverOptions options = MeasureOptions(cap);
    auto work = [&] {
        // The post-increment is atomic, so no two threads get the same index.
        for (std::size_t i = next++; i < levels.size(); i = next++) {
            measured[i] = MeasuredDifficulty::Of(*levels[i], options, starMoveLimit);
            ++done;
        }
    };
    std::vector<std::thread> threads;
    // The calling thread is one of the workers, hence the loop from 1: 8 jobs for 3 levels give a
    // count of 3 and start two threads.
    const auto count = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(1, jobs)), 1,
                                                std::max<std::size_t>(1, levels.size()));
    for (std::size_t t = 1; t < count; ++t)
        threads.emplace_back(work);
    if (progress) {
        // The main thread draws the bar while the others work, then joins in.
        std::thread bar([&] {
            const auto total = static_cast<std::int64_t>(levels.size());
            std::int64_t shown = -1;
            while (done < total) {
                if (done != shown)
                    ShowProgress(label, shown = done, total, "levels");
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            ShowProgress(label, total, total, "levels");
        });
        work();
        for (std::thread& thread : threads)
            thread.join();
        bar.join();
    } else {
        work();
        for (std::thread& thread : threads)
            thread.join();
    }
    return measured;
}

} // namespace LoomLevels
