// The cost of the preference store: one committed, synced write per set, and reads.
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {

// The process id keeps concurrent runs apart. Benchmarks of one process share the folder, so each
// clears it before and after use.
std::filesystem::path BenchFolder() {
    return std::filesystem::temp_directory_path() / ("loom-store-bench-" + std::to_string(::getpid()));
}

void SqliteSetInt(benchmark::State& state) {
    std::filesystem::remove_all(BenchFolder());
    {
        // The inner scope closes the store before its folder is removed.
        Loom::SqliteStore store(BenchFolder() / "prefs.sqlite3");
        int value = 0;
        for (auto _ : state)
            store.SetInt("Rater.TryCount", ++value);
    }
    std::filesystem::remove_all(BenchFolder());
}
BENCHMARK(SqliteSetInt);

// A level-progress record of a few kilobytes, as a JSON save writes it.
void SqliteSetRecord(benchmark::State& state) {
    std::filesystem::remove_all(BenchFolder());
    {
        Loom::SqliteStore store(BenchFolder() / "prefs.sqlite3");
        std::string record(static_cast<std::size_t>(state.range(0)), 'x');
        unsigned counter = 0;
        for (auto _ : state) {
            // Flips one byte between 'x' and 'y', moving on by one each time: with 256 bytes,
            // write 257 turns byte 0 back to 'x'. The size must not be zero, as it is the divisor.
            record[counter++ % record.size()] ^= 1; // a real change every time
            store.SetString("LevelPacks.Save", record);
        }
        // Counts the record's length only, not what the database writes besides it.
        state.SetBytesProcessed(state.iterations() * state.range(0));
    }
    std::filesystem::remove_all(BenchFolder());
}
BENCHMARK(SqliteSetRecord)->Arg(256)->Arg(4096)->Arg(65536);

void SqliteGetInt(benchmark::State& state) {
    std::filesystem::remove_all(BenchFolder());
    {
        Loom::SqliteStore store(BenchFolder() / "prefs.sqlite3");
        // Stored before timing, so the reads find the key instead of falling back to the default
        // 0.
        store.SetInt("Rater.TryCount", 3);
        for (auto _ : state)
            benchmark::DoNotOptimize(store.GetInt("Rater.TryCount", 0));
    }
    std::filesystem::remove_all(BenchFolder());
}
BENCHMARK(SqliteGetInt);

// Same key and value as SqliteGetInt, so the two times compare directly.
void MemoryGetInt(benchmark::State& state) {
    Loom::MemoryStore store;
    store.SetInt("Rater.TryCount", 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetInt("Rater.TryCount", 0));
}
BENCHMARK(MemoryGetInt);

} // namespace
