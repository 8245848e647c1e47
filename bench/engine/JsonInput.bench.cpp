// The checked JSON entry against the library's own parser on the largest record a board can
// have (64 x 64 cells, every cell a tile with its hint step), so the price of the depth, key and
// size checks is seen per byte.
#include "engine/base/JsonInput.h"

#include <benchmark/benchmark.h>

namespace {

using Json = Loom::JsonInput::Json;

std::string LargestRecordText() {
    Json tiles = Json::array();
    Json hints = Json::array();
    for (int i = 0; i < 64 * 64; ++i) {
        tiles.push_back({{"position", {{"x", i % 64}, {"y", i / 64}}},
                         {"id", i},
                         {"tileType", 1},
                         {"parameter1", 0},
                         {"parameter2", 0}});
        hints.push_back({{"tipID", 0},
                         {"sourceID", i},
                         {"direction", {{"x", 1}, {"y", 0}}},
                         {"destinationID", i + 1},
                         {"secondaryDestinationID", -1},
                         {"hintSize", 1}});
    }
    return Json{{"size", {{"x", 64}, {"y", 64}}}, {"serializedTiles", tiles}, {"serializedHints", hints}}.dump();
}

void BM_JsonInputParse(benchmark::State& state) {
    const std::string text = LargestRecordText();
    for (auto _ : state)
        benchmark::DoNotOptimize(Loom::JsonInput::Parse(text, "record.json", 4u << 20));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonInputParse)->Unit(benchmark::kMillisecond);

void BM_LibraryParse(benchmark::State& state) {
    const std::string text = LargestRecordText();
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LibraryParse)->Unit(benchmark::kMillisecond);

} // namespace
