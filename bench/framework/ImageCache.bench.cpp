// What the image cache costs the main thread while downloads run: the request, then one hand-out
// call a frame until the picture arrives. The download, the decoding (a 2048 x 2048 PNG of noise)
// and the writing of the file happen on the worker; a frame should never wait for them.
#include "framework/imagecache/ImageCache.h"

#include "engine/render/PixelImage.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "framework/imagecache/ImageCacheUtils.h"
#include "tests/support/LoopbackHttpServer.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <unistd.h>

using Loomkit::Utils::Structures::ImageCache;

namespace {

std::string NoisePng(int side) {
    Loom::PixelImage image(side, side);
    std::mt19937 random(7);
    for (auto& byte : image.rgba)
        byte = static_cast<std::uint8_t>(random());
    const auto file =
        std::filesystem::temp_directory_path() / ("loom-bench-noise-" + std::to_string(::getpid()) + ".png");
    Loom::SdlRenderDevice::SavePng(image, file.string());
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(file);
    return bytes.str();
}

void BM_ImageCacheFramesWhileDownloading(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("loom-bench-imagecache-" + std::to_string(::getpid()));
    Loom::ScopedSharedStore store(std::make_unique<Loom::MemoryStore>());
    LoomTest::LoopbackHttpServer server;
    const std::string png = NoisePng(2048);
    server.Route("/art.png", {.contentType = "image/png", .body = png, .delay = std::chrono::milliseconds(50)});
    Loomkit::Utils::Structures::ImageLimits limits;
    limits.maxBytes = 32u << 20;
    limits.folderBytes = 64u << 20;
    ImageCache::Utils::SetLimits(limits);
    ImageCache::Utils::SetDataFolder(folder);
    double slowest = 0.0, frames = 0.0, total = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        ImageCache::Reset();
        std::filesystem::remove_all(folder);
        // A new URL each time, so every request is a download.
        Loomkit::Utils::Structures::ImageCache::Utils::SetCachedPath(server.Url("/art.png"), "");
        state.ResumeTiming();
        bool arrived = false;
        const auto timed = [&](auto&& call) {
            const auto start = std::chrono::steady_clock::now();
            call();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, ms);
            total += ms;
            frames += 1.0;
        };
        timed([&] {
            ImageCache::Load(
                server.Url("/art.png"), [&](const auto&) { arrived = true; }, [] {});
        });
        while (!arrived) {
            timed([] { ImageCache::DeliverFinished(); });
            std::this_thread::sleep_for(std::chrono::milliseconds(1)); // the rest of a frame
        }
    }
    ImageCache::Reset();
    ImageCache::Utils::SetDataFolder({});
    std::filesystem::remove_all(folder);
    state.counters["png_MiB"] = static_cast<double>(png.size()) / (1 << 20);
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["slowest_call_ms"] = slowest;
    state.counters["mean_call_ms"] = frames > 0 ? total / frames : 0.0;
}
BENCHMARK(BM_ImageCacheFramesWhileDownloading)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
