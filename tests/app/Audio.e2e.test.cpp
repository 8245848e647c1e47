// Records what the real program plays (SDL's disk audio driver writes the device's mix to a
// file) while autoplay wins a level, with the player's sound settings stored beforehand.
#include "engine/store/DataFolder.h"
#include "engine/store/SqliteStore.h"
#include "tests/support/ProgramRun.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The device format the game opens: 16-bit stereo at 44.1 kHz.
constexpr int kRate = 44100;
// 8 s at 60 frames a second: the win (about 3.5 s in, after the level has loaded) and 3.5 s after it.
constexpr int kFrames = 480;
constexpr double kWindow = 0.25;

struct Recording {
    std::vector<std::int16_t> samples; // interleaved left, right
    int winFrame = -1;
    std::string log;

    double Seconds() const { return static_cast<double>(samples.size()) / 2.0 / kRate; }
    // The loudest sample between two times.
    int Peak(double from, double to) const {
        const auto first = static_cast<std::size_t>(std::max(0.0, from) * kRate) * 2;
        const auto last = std::min(samples.size(), static_cast<std::size_t>(to * kRate) * 2);
        int peak = 0;
        for (std::size_t i = first; i < last; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        return peak;
    }
    // The share of kWindow-long windows between two times that hold sound (above -50 dBFS).
    double SoundingShare(double from, double to) const {
        int windows = 0, sounding = 0;
        for (double t = from; t + kWindow <= to; t += kWindow, ++windows)
            sounding += Peak(t, t + kWindow) > 100;
        return windows ? static_cast<double>(sounding) / windows : 0.0;
    }
};

class AudioRecording : public ::testing::Test {
protected:
    void SetUp() override { dir = LoomTest::FreshTestFolder("loom-audio-e2e"); }
    void TearDown() override { LoomTest::RemoveTestFolder(dir); }

    // Runs autoplay on the first level with the two settings stored (none: the first run's
    // defaults), headless or in a window on a virtual X display.
    Recording Play(std::optional<bool> sfx, std::optional<bool> music, bool windowed = false) {
        const fs::path data = dir / "data";
        fs::remove_all(data);
        fs::create_directories(data);
        if (sfx || music) {
            Loom::SqliteStore store(data / Loom::STORE_FILE_NAME);
            if (sfx)
                store.SetInt("Loomkit.Audio.SfxEnabled", *sfx ? 1 : 0);
            if (music)
                store.SetInt("Loomkit.Audio.MusicEnabled", *music ? 1 : 0);
        }
        const fs::path mix = dir / "mix.raw";
        fs::remove(mix);
        const std::string launcher = windowed
                                         ? "env -u DISPLAY -u WAYLAND_DISPLAY xvfb-run -a -s '-screen 0 1280x1024x24' "
                                         : "SDL_VIDEODRIVER=dummy ";
        const std::string command = launcher + "env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + mix.string() + "' '" +
                                    LOOM_BINARY + "' " + (windowed ? "" : "--headless ") +
                                    "--scene Gameplay --data-dir '" + data.string() + "' --content-dir '" +
                                    LOOM_SOURCE_DIR + "/content' --level 0:3 --autoplay --frames " +
                                    std::to_string(kFrames) + " 2>'" + (dir / "err.txt").string() + "'";
        const int status = std::system(command.c_str());
        Recording recording;
        recording.log = LoomTest::Slurp(dir / "err.txt");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << recording.log;
        const std::string bytes = LoomTest::Slurp(mix);
        recording.samples.resize(bytes.size() / 2);
        for (std::size_t i = 0; i < recording.samples.size(); ++i)
            recording.samples[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                                             static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
        std::smatch won;
        if (std::regex_search(recording.log, won, std::regex(R"(Level won: \S+ stars at frame (\d+))")))
            recording.winFrame = std::stoi(won[1]);
        return recording;
    }

    fs::path dir;
};

TEST_F(AudioRecording, MovesSoundWhereTheyAreMadeAndTheStoredSettingsSilenceEffectsAndMusic) {
    // Effects only: sound while the board is played and the win rings out, then silence (no music).
    const Recording effects = Play(true, false);
    ASSERT_GT(effects.winFrame, 0) << effects.log;
    ASSERT_NE(effects.log.find("[Audio] Sound through the 'disk' audio driver"), std::string::npos) << effects.log;
    // The run keeps to real time, so the recording lasts as long as its frames (a busy machine
    // may stretch it, never shorten it).
    EXPECT_GE(effects.Seconds(), kFrames / 60.0 - 0.1);
    const double won = effects.winFrame / 60.0;
    EXPECT_GE(effects.SoundingShare(0.5, won), 0.8) << "moves are made all along until the win";
    EXPECT_GT(effects.Peak(won, won + 1.0), 1000) << "the win sound";
    EXPECT_EQ(effects.Peak(won + 3.5, effects.Seconds()), 0) << "nothing plays after the win sound";
    EXPECT_LT(effects.Peak(0.0, effects.Seconds()), 32767) << "no clipping";

    // Both on (the first run's defaults): the music goes on after the win.
    const Recording both = Play(std::nullopt, std::nullopt);
    EXPECT_GE(both.SoundingShare(0.5, both.Seconds() - 0.25), 0.95);
    EXPECT_GT(both.Peak(won + 3.5, both.Seconds()), 100);

    // Both off: the whole recording is silent, moves and win included.
    const Recording silent = Play(false, false);
    ASSERT_GT(silent.winFrame, 0) << silent.log;
    EXPECT_GE(silent.Seconds(), kFrames / 60.0 - 0.1);
    EXPECT_EQ(silent.Peak(0.0, silent.Seconds()), 0);
}

// A board played in a real window makes sound: the window opens the device (here the disk driver).
TEST_F(AudioRecording, ABoardPlayedInAWindowMakesSound) {
    if (!LoomTest::HasVirtualDisplay())
        GTEST_SKIP() << LoomTest::kNoVirtualDisplay;
    const Recording window = Play(true, false, true);
    ASSERT_GT(window.winFrame, 0) << window.log;
    EXPECT_NE(window.log.find("[Render] Window on video driver x11"), std::string::npos) << window.log;
    const double won = window.winFrame / 60.0;
    EXPECT_GE(window.SoundingShare(0.5, won), 0.8) << window.log;
    EXPECT_GT(window.Peak(won, won + 1.0), 1000);
}

} // namespace
