// The settings window as a player uses it, in the real program: its switches store the settings and
// act at once (the music stops in the recorded mix, vibration off plays no pulse), and the language
// choice redraws every screen. Checked through the store, the log and the interface dump.
#include "engine/store/DataFolder.h"
#include "engine/store/SqliteStore.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/UiDump.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* WINDOW = "UI/WindowLayer/SettingsWindow/";

class SettingsWindow : public ::testing::Test {
protected:
    void SetUp() override { dir = LoomTest::FreshTestFolder("loom-settings"); }
    void TearDown() override { LoomTest::RemoveTestFolder(dir); }
    int Run(const std::string& launcher, const std::string& args, const std::string& script = "") {
        return LoomTest::RunProgram(dir, LOOM_BINARY, LOOM_SOURCE_DIR, launcher, "--headless " + args, script, output);
    }
    // A player who accepted the consent and is past the tutorials (played without the tab bar).
    void PastTheTutorials() {
        ASSERT_EQ(Run("SDL_VIDEODRIVER=dummy", "--frames 3", "1 tap GDPRAccept\n"), 0) << output;
        Loom::SqliteStore store(dir / "data" / Loom::STORE_FILE_NAME);
        store.SetString("LevelPacks.Save",
                        R"({"packs":[{"levels":[{"stars":0},{"stars":0},{"stars":0},{"stars":0}]}]})");
    }
    int Stored(const std::string& key) {
        Loom::SqliteStore store(dir / "data" / Loom::STORE_FILE_NAME);
        return store.GetInt(key, -1);
    }
    static std::size_t Count(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
    fs::path dir;
    std::string output;
};

// The music switch stores the setting and the mixer goes silent in music at once: the recorded mix
// has music until the press and nothing once the press's click has rung out.
TEST_F(SettingsWindow, TheMusicSwitchStoresTheSettingAndSilencesTheMusicAtOnce) {
    PastTheTutorials();
    const fs::path mix = dir / "mix.raw";
    const std::string script = "40 tap SettingsButton\n"
                               "100 tap MusicToggle\n";
    ASSERT_EQ(Run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + mix.string() + "'",
                  "--frames 220 --dump-ui 99:before.json --dump-ui 219:after.json", script),
              0)
        << output;
    EXPECT_EQ(Stored("Loomkit.Audio.MusicEnabled"), 0);
    EXPECT_EQ(Stored("Loomkit.Audio.SfxEnabled"), -1) << "the other switch is left as it was";
    const std::size_t shown = output.find("Logging analytics event: SettingsWindowShow\n");
    ASSERT_NE(shown, std::string::npos) << output;
    EXPECT_EQ(Count(output, "Logging analytics event: SettingsWindowShow\n"), 1u);
    EXPECT_EQ(output.substr(shown).find("\ntab=Gameplay\n"), output.substr(shown).find("\ntab=")) << output;
    EXPECT_NE(output.substr(shown).find("\ntab=Gameplay\n"), std::string::npos) << output;
    const auto before = LoomTest::DumpElements((dir / "before.json").string());
    const auto after = LoomTest::DumpElements((dir / "after.json").string());
    EXPECT_EQ(before.at(std::string(WINDOW) + "MusicToggle/Switch").value("isOn", false), true);
    EXPECT_EQ(after.at(std::string(WINDOW) + "MusicToggle/Switch").value("isOn", true), false);
    EXPECT_EQ(after.at(std::string(WINDOW) + "SfxToggle/Switch").value("isOn", false), true);

    // 16-bit stereo at 44.1 kHz, in real time from the first frame.
    const std::string bytes = LoomTest::Slurp(mix);
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                               static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
    const auto peak = [&](double from, double to) {
        int loudest = 0;
        for (std::size_t i = static_cast<std::size_t>(from * 44100) * 2;
             i < std::min(samples.size(), static_cast<std::size_t>(to * 44100) * 2); ++i)
            loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
        return loudest;
    };
    const double press = 100 / 60.0, end = static_cast<double>(samples.size()) / 2 / 44100;
    ASSERT_GT(end, press + 1.5) << output;
    EXPECT_GT(peak(0.3, press - 0.1), 100) << "music before the press";
    EXPECT_EQ(peak(press + 1.0, end), 0) << "nothing once the click has rung out";
}

// Vibration off in the settings: a board won afterwards plays no pulse, where it played pulses
// with vibration on.
TEST_F(SettingsWindow, VibrationOffPlaysNoPulse) {
    PastTheTutorials();
    const std::string play = "--scene Gameplay --level 0:3 --autoplay --record-haptics --frames 300";
    ASSERT_EQ(Run("SDL_VIDEODRIVER=dummy", play), 0) << output;
    ASSERT_NE(output.find("Level won"), std::string::npos) << output;
    EXPECT_GE(Count(output, "[Haptics] Pulse LightImpact"), 3u) << "moves, destinations and the win pulse";

    ASSERT_EQ(Run("SDL_VIDEODRIVER=dummy", "--frames 160", "40 tap SettingsButton\n100 tap VibrationsToggle\n"), 0)
        << output;
    EXPECT_EQ(Stored("Loomkit.Vibration.VibrationEnabled"), 0);
    ASSERT_EQ(Run("SDL_VIDEODRIVER=dummy", play), 0) << output;
    ASSERT_NE(output.find("Level won"), std::string::npos) << output;
    EXPECT_EQ(Count(output, "[Haptics]"), 0u) << output;
}

// Colour symbols are off at first; switched on in the settings, every source and destination of
// the next board carries the letter of its colour (A for the first), the two ends of a colour alike.
TEST_F(SettingsWindow, ColourSymbolsMarkEverySourceAndDestination) {
    PastTheTutorials();
    const auto marks = [&](const std::string& file) {
        const auto board = nlohmann::json::parse(LoomTest::Slurp(dir / file))["board"];
        std::vector<std::pair<std::string, std::string>> found; // kind, symbol ("" for none)
        int ends = 0;
        for (const auto& cell : board["cells"]) {
            if (cell["kind"] != "Source" && cell["kind"] != "Destination")
                continue;
            ++ends;
            if (cell.contains("symbol")) {
                const std::string letter(1, static_cast<char>('A' + cell["color"].get<int>() - 1));
                EXPECT_EQ(cell["symbol"], letter) << cell.dump();
                found.emplace_back(cell["kind"], cell["symbol"]);
            }
        }
        EXPECT_GE(ends, 6) << "three colours, two ends each";
        return std::pair{ends, found.size()};
    };
    const std::string board = "--scene Gameplay --level 0:6 --frames 30 --dump-ui 29:";
    ASSERT_EQ(Run("SDL_VIDEODRIVER=dummy", board + "off.json"), 0) << output;
    EXPECT_EQ(marks("off.json").second, 0u) << "off by default";

    ASSERT_EQ(Run("SDL_VIDEODRIVER=dummy", "--frames 140", "40 tap SettingsButton\n100 tap ColorSymbolsToggle\n"), 0)
        << output;
    EXPECT_EQ(Stored("Loomkit.Settings.ColorSymbols"), 1);
    ASSERT_EQ(Run("SDL_VIDEODRIVER=dummy", board + "on.json"), 0) << output;
    const auto [ends, marked] = marks("on.json");
    EXPECT_EQ(marked, static_cast<std::size_t>(ends)) << "a mark on every source and destination";
}

} // namespace
