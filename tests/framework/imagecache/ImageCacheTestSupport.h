/*
 * Gives the image cache tests an isolated cache, real PNG bytes to serve and a record of what each
 * requester was told. The fixture resets the shared cache and points it at a folder of the test's
 * own. A test then calls Load with the callbacks of an Answers and runs WaitForLoads, which
 * delivers finished loads until none is pending. The counters of the Answers can be checked after
 * that.
 */
#pragma once

#include "../../support/ProgramRun.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "framework/imagecache/ImageCache.h"
#include "framework/imagecache/ImageCacheUtils.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace ImageCacheTesting {

// The bytes of a PNG picture of one colour.
inline std::string PngBytes(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Loom::PixelImage image(width, height);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = r;
        image.rgba[i + 1] = g;
        image.rgba[i + 2] = b;
        image.rgba[i + 3] = 255;
    }
    // The process id keeps test processes running side by side off each other's file. The colour
    // is not in the name, so pictures of one size share a path, which works because the file is
    // removed before the bytes are returned.
    const auto file =
        std::filesystem::temp_directory_path() / ("loom-png-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(width) + "x" + std::to_string(height) + ".png");
    Loom::SdlRenderDevice::SavePng(image, file.string());
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(file);
    return bytes.str();
}

// What one requester heard.
struct Answers {
    int images = 0, errors = 0;
    Loomkit::Utils::Structures::CachedImage last;
    Loomkit::Utils::Structures::ImageCache::SuccessCallback Success() {
        // The callback holds a pointer to this Answers, so the object must stay alive and in place
        // until its load is answered; a vector of them must not grow meanwhile.
        return [this](const Loomkit::Utils::Structures::CachedImage& image) {
            ++images;
            last = image;
        };
    }
    Loomkit::Utils::Structures::ImageCache::ErrorCallback Error() {
        return [this] { ++errors; };
    }
};

// Hands out finished loads, as the frames of a run would, until none is under way.
inline void WaitForLoads() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Loomkit::Utils::Structures::ImageCache::Pending() > 0) {
        // A failed ASSERT leaves this function alone: the test is marked as failed, but its caller
        // carries on.
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "loads still under way";
        Loomkit::Utils::Structures::ImageCache::DeliverFinished();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// A data folder and an in-memory store of its own, and a fresh image cache, for one test.
class CacheFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = LoomTest::FreshTestFolder("loom-imagecache");
        Loomkit::Utils::Structures::ImageCache::Reset();
        Loomkit::Utils::Structures::ImageCache::Utils::SetLimits({});
        Loomkit::Utils::Structures::ImageCache::Utils::SetDataFolder(folder);
    }
    void TearDown() override {
        Loomkit::Utils::Structures::ImageCache::Reset();
        Loomkit::Utils::Structures::ImageCache::Utils::SetDataFolder({});
        LoomTest::RemoveTestFolder(folder);
    }
    static void WaitForLoads() { ImageCacheTesting::WaitForLoads(); }
    static std::size_t CacheFiles() {
        std::size_t count = 0;
        // With an error code, a folder that does not exist yet gives an empty range, so the count
        // is 0 instead of an exception.
        std::error_code ignored;
        for (const auto& item :
             std::filesystem::directory_iterator(Loomkit::Utils::Structures::ImageCache::Utils::Directory(), ignored))
            count += item.is_regular_file() ? 1 : 0;
        return count;
    }

    std::filesystem::path folder;
    // As a member it is built before SetUp and destroyed after TearDown, so it outlives both Reset
    // calls.
    Loom::ScopedSharedStore store{std::make_unique<Loom::MemoryStore>()};
};

} // namespace ImageCacheTesting
