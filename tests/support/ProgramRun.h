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
#include <sys/wait.h>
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

// One run of the program `binary` in the test's folder `dir`, kept between the runs of one test:
// its data folder dir/data, its home dir/home, the content of the source tree `sourceDir`, seed 3,
// no display of the caller's. `launcher` comes before the program ("SDL_VIDEODRIVER=dummy",
// "xvfb-run …"), `args` after the fixed flags; a non-empty `script` is written to dir/script.txt
// and given as --script. Dumps and pictures named by relative paths land in `dir`. `output` gets
// what the run wrote to its standard output and error. Returns its exit code, -1 when it did not exit.
inline int RunProgram(const std::filesystem::path& dir, const std::string& binary, const std::string& sourceDir,
                      const std::string& launcher, const std::string& args, const std::string& script,
                      std::string& output) {
    const auto file = [&dir](const char* name) { return (dir / name).string(); };
    std::string scriptArg;
    if (!script.empty()) {
        std::ofstream(file("script.txt"), std::ios::trunc) << script;
        scriptArg = " --script '" + file("script.txt") + "'";
    }
    const std::string command = "cd '" + dir.string() +
                                "' && env -u LOOM_DATA_DIR -u XDG_DATA_HOME -u DISPLAY -u WAYLAND_DISPLAY HOME='" +
                                (dir / "home").string() + "' " + launcher + " '" + binary +
                                "' --seed 3 --content-dir '" + sourceDir + "/content' --data-dir '" +
                                (dir / "data").string() + "' " + args + scriptArg + " >'" + file("out.txt") +
                                "' 2>'" + file("err.txt") + "'";
    const int status = std::system(command.c_str());
    output = Slurp(file("out.txt")) + Slurp(file("err.txt"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
