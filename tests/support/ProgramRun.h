#pragma once

// Helpers for the tests that run the real loom program: reading its output files and the PNG
// screenshots it writes.
#include "engine/base/Color.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace LoomTest {

// A fresh folder for one test, named after it and the process: the same test run from two
// build trees at once must not share (and delete) one folder.
inline std::filesystem::path FreshTestFolder(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    const auto dir = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Removes a folder made by FreshTestFolder, and the process's folder once it is empty.
inline void RemoveTestFolder(const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    std::error_code ignored;
    std::filesystem::remove(dir.parent_path(), ignored);
}

// Whether xvfb-run and xauth are on the PATH: the tests of the real window start the program
// under a virtual X display and skip with kNoVirtualDisplay without them.
inline bool HasVirtualDisplay() {
    return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xauth >/dev/null 2>&1") == 0;
}
inline constexpr const char* kNoVirtualDisplay =
    "xvfb-run or xauth is not installed (Debian packages xvfb and xauth; scripts/setup.sh adds them)";

inline std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The RGBA pixels of a PNG; At() throws for a pixel outside the picture.
class Png {
public:
    explicit Png(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded)
            throw std::runtime_error("cannot read " + path);
        surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!surface)
            throw std::runtime_error("cannot convert " + path);
    }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;
    ~Png() { SDL_FreeSurface(surface); }

    int Width() const { return surface->w; }
    int Height() const { return surface->h; }
    // Fractional coordinates name the pixel they fall in.
    Loom::Color At(float x, float y) const {
        const int px = static_cast<int>(x), py = static_cast<int>(y);
        if (x < 0 || y < 0 || px >= surface->w || py >= surface->h)
            throw std::out_of_range("pixel " + std::to_string(px) + "," + std::to_string(py) + " is outside the " +
                                    std::to_string(surface->w) + "x" + std::to_string(surface->h) + " picture");
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + py * surface->pitch + px * 4;
        return Loom::Color::FromRGBA8(p[0], p[1], p[2], p[3]);
    }

private:
    SDL_Surface* surface = nullptr;
};

} // namespace LoomTest
