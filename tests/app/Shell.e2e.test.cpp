// The game as a player starts it: consent on the first run, the splash screen, the board in the
// gameplay tab, the tab bar, the back key and the quit prompt. Screens are checked through the
// interface dump and the pictures, and input taps elements by name.
#include "engine/store/SqliteStore.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/UiDump.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <sys/wait.h>

namespace fs = std::filesystem;
using LoomTest::Png;
using LoomTest::Slurp;

namespace {

class PlayerStart : public ::testing::Test {
protected:
    void SetUp() override { dir = LoomTest::FreshTestFolder("loom-shell"); }
    void TearDown() override { LoomTest::RemoveTestFolder(dir); }

    // One run on the test's data folder (kept between runs of one test), with timed input.
    int Run(const std::string& args, const std::string& script = "") {
        return RunWith("SDL_VIDEODRIVER=dummy", "--headless " + args, script);
    }
    // The same in a real window on a virtual X display, one game time step a frame.
    int RunWindowed(const std::string& args, const std::string& script = "") {
        return RunWith("xvfb-run -a -s '-screen 0 1280x1024x24'", "--fixed-dt 0.016666667 " + args, script);
    }
    int RunWith(const std::string& launcher, const std::string& args, const std::string& script) {
        return LoomTest::RunProgram(dir, LOOM_BINARY, LOOM_SOURCE_DIR, launcher, args, script, output);
    }
    std::string File(const std::string& name) const { return (dir / name).string(); }

    // Every visible element of a dump by name path.
    static std::map<std::string, nlohmann::json> Elements(const std::string& file) {
        return LoomTest::DumpElements(file);
    }
    static bool Has(const std::map<std::string, nlohmann::json>& elements, const std::string& path) {
        return elements.contains(path);
    }
    std::optional<int> StoredInt(const std::string& key) const {
        Loom::SqliteStore store(dir / "data" / "prefs.sqlite3");
        return store.FindInt(key);
    }
    std::optional<std::string> StoredString(const std::string& key) const {
        Loom::SqliteStore store(dir / "data" / "prefs.sqlite3");
        return store.FindString(key);
    }
    // A player who accepted the consent and played the four tutorial levels of pack 0, so the
    // tab bar is there.
    void PastTheTutorials(bool acceptConsent = true) {
        if (acceptConsent)
            Run("--frames 3", "1 tap GDPRAccept\n");
        fs::create_directories(dir / "data");
        Loom::SqliteStore store(dir / "data" / "prefs.sqlite3");
        store.SetString("LevelPacks.Save",
                        R"({"packs":[{"levels":[{"stars":0},{"stars":0},{"stars":0},{"stars":0}]}]})");
    }

    fs::path dir;
    std::string output;
};

TEST_F(PlayerStart, AFirstRunShowsOnlyTheConsentNoticeUntilItIsAccepted) {
    ASSERT_EQ(Run("--frames 40 --dump-ui 30:consent.json --screenshot 30:consent.png"), 0) << output;
    const auto shown = Elements(File("consent.json"));
    EXPECT_TRUE(Has(shown, "Consent/SafeArea/GDPRWindow/Notice"));
    EXPECT_TRUE(Has(shown, "Consent/SafeArea/GDPRWindow/GDPRAccept"));
    for (const auto& [path, element] : shown)
        EXPECT_EQ(path.rfind("Consent", 0), 0u) << "only the consent scene shows: " << path;
    // The picture: the notice panel in the middle over the board background, nothing else.
    const Png png(File("consent.png"));
    const Loom::Color panel = png.At(270, 200), background = png.At(10, 10);
    EXPECT_GT(panel.b, background.b);
    EXPECT_EQ(png.At(530, 950), background);
    EXPECT_FALSE(StoredInt("GDPR.isAccepted").value_or(0)) << "nothing accepted without a tap";
}

TEST_F(PlayerStart, AcceptingStoresConsentShowsTheBoardInItsTabAndTheNextRunSkipsConsent) {
    ASSERT_EQ(Run("--frames 90 --dump-ui 80:board.json --screenshot 80:board.png", "5 tap GDPRAccept\n"), 0) << output;
    EXPECT_EQ(StoredInt("GDPR.isAccepted"), 1);
    const auto board = Elements(File("board.json"));
    EXPECT_FALSE(Has(board, "Consent"));
    ASSERT_TRUE(Has(board, "UI/Tabs/GameplayTab")) << Slurp(File("board.json"));
    EXPECT_EQ(board.at("UI/Tabs/GameplayTab")["rect"], nlohmann::json::array({0, 0, 540, 960}));
    EXPECT_FALSE(Has(board, "UI/TabBarArea/TabBar/GameplayToggle"))
        << "a new player's tutorial levels are played without the bar";
    EXPECT_NE(output.find("Logging analytics event: GameStart"), std::string::npos)
        << "the first level was loaded: " << output;
    // The board's cells are drawn in the tab, above the bar: not all background.
    const Png png(File("board.png"));
    int lit = 0;
    for (int y = 100; y < 800; y += 20)
        for (int x = 20; x < 520; x += 20)
            lit += png.At(x, y) != png.At(5, 5);
    EXPECT_GT(lit, 50);

    // A returning player goes straight through the splash to the board, no input needed.
    ASSERT_EQ(Run("--frames 12 --dump-ui 1:first.json --dump-ui 11:later.json"), 0) << output;
    for (const auto& [path, element] : Elements(File("first.json")))
        EXPECT_EQ(path.find("GDPR"), std::string::npos) << path;
    EXPECT_TRUE(Has(Elements(File("later.json")), "UI/Tabs/GameplayTab"));
}

TEST_F(PlayerStart, TheTabBarSlidesTheBoardOutAndBack) {
    PastTheTutorials();
    // The first level's loading overlay is gone by frame 40.
    ASSERT_EQ(Run("--frames 160 --dump-ui 80:packs.json --dump-ui 150:back.json --screenshot 80:packs.png",
                  "40 tap LevelPacksToggle\n100 tap GameplayToggle\n"),
              0)
        << output;
    const auto packs = Elements(File("packs.json"));
    EXPECT_FALSE(Has(packs, "UI/Tabs/GameplayTab")) << "the board slid out of view";
    ASSERT_TRUE(Has(packs, "UI/Tabs/LevelPacksTab/SafeArea/Header/Heading"));
    EXPECT_EQ(packs.at("UI/Tabs/LevelPacksTab/SafeArea/Header/Heading")["text"], "Level packs");
    EXPECT_EQ(packs.at("UI/Tabs/LevelPacksTab")["rect"], nlohmann::json::array({0, 0, 540, 960}));
    EXPECT_TRUE(Has(packs, "UI/TabBarArea/TabBar/LevelPacksToggle/Title")) << "the active toggle shows its title";
    const auto back = Elements(File("back.json"));
    EXPECT_TRUE(Has(back, "UI/Tabs/GameplayTab"));
    EXPECT_FALSE(Has(back, "UI/Tabs/LevelPacksTab"));
    EXPECT_EQ(back.at("UI/Tabs/GameplayTab")["rect"], nlohmann::json::array({0, 0, 540, 960}));
}

// A window wider than the phone's shape (a landscape one) shows the whole interface at the phone's
// scale: the head-up display and the bar stay on the screen and leave the board its room.
TEST_F(PlayerStart, ALandscapeWindowShowsTheWholeInterface) {
    std::map<std::string, nlohmann::json> wide;
    const auto rect = [&](const std::string& path) {
        EXPECT_TRUE(Has(wide, path)) << path;
        const auto& r = Has(wide, path) ? wide.at(path)["rect"] : nlohmann::json::array({0, 0, 0, 0});
        return std::array<float, 4>{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
    };
    ASSERT_EQ(Run("--window 960x540 --frames 12 --dump-ui 10:consent.json"), 0) << output;
    wide = Elements(File("consent.json"));
    const auto accept = rect("Consent/SafeArea/GDPRWindow/GDPRAccept");
    EXPECT_GE(accept[1], 0.0f);
    EXPECT_LE(accept[1] + accept[3], 540.0f) << "the consent's button on the screen";

    PastTheTutorials();
    ASSERT_EQ(Run("--window 960x540 --frames 40 --dump-ui 30:wide.json"), 0) << output;
    wide = Elements(File("wide.json"));
    const auto bar = rect("UI/TabBarArea/TabBar");
    EXPECT_FLOAT_EQ(bar[1] + bar[3], 540.0f) << "the bar sits on the screen's bottom edge";
    EXPECT_FLOAT_EQ(bar[2], 960.0f);
    const auto stars = rect("UI/Tabs/GameplayTab/HUD/Stars");
    const auto restart = rect("UI/Tabs/GameplayTab/HUD/GameplayButtons/RestartButton");
    EXPECT_LE(restart[1] + restart[3], bar[1]) << "the restart button above the bar";
    EXPECT_GE(restart[1] - (stars[1] + stars[3]), 540.0f / 2) << "half the screen's height left for the board";
}

// A phone with a 90-pixel notch and a 50-pixel home indicator: every screen's content lies inside
// the safe part, its backgrounds still fill the screen.
TEST_F(PlayerStart, TheInterfaceKeepsInsideTheSafeArea) {
    constexpr float TOP = 90.0f, BOTTOM = 910.0f, MIDDLE = (TOP + BOTTOM) / 2;
    std::map<std::string, nlohmann::json> shown;
    const auto rect = [&](const std::string& path) {
        EXPECT_TRUE(Has(shown, path)) << path;
        const auto& r = Has(shown, path) ? shown.at(path)["rect"] : nlohmann::json::array({0, 0, 0, 0});
        return std::array<float, 4>{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
    };
    const auto expectInside = [&](const std::string& path) {
        const auto r = rect(path);
        EXPECT_GE(r[1], TOP) << path;
        EXPECT_LE(r[1] + r[3], BOTTOM) << path;
    };
    const std::string safeArea = "--safe-area 0,90,540,820 ";
    ASSERT_EQ(Run(safeArea + "--frames 4 --dump-ui 1:consent.json", "2 tap GDPRAccept\n"), 0) << output;
    shown = Elements(File("consent.json"));
    const auto consent = rect("Consent/SafeArea/GDPRWindow");
    EXPECT_FLOAT_EQ(consent[1] + consent[3] / 2, MIDDLE) << "the notice in the middle of the safe part";
    expectInside("Consent/SafeArea/GDPRWindow/GDPRAccept");
    EXPECT_EQ(shown.at("Consent/Background")["rect"], nlohmann::json::array({0, 0, 540, 960}));

    PastTheTutorials(false);
    ASSERT_EQ(Run(safeArea + "--frames 170 --dump-ui 45:board.json --dump-ui 85:prompt.json --dump-ui 160:packs.json "
                             "--screenshot 160:packs.png",
                  "50 key back\n90 tap StayButton\n110 tap LevelPacksToggle\n"),
              0)
        << output;
    shown = Elements(File("board.json"));
    EXPECT_FLOAT_EQ(rect("UI/Tabs/GameplayTab/HUD/LevelNumber")[1], TOP + 52.0f) << "the name's row under the notch";
    const auto bar = rect("UI/TabBarArea/TabBar");
    EXPECT_FLOAT_EQ(bar[1] + bar[3], BOTTOM) << "the bar rests on the home indicator";
    const auto toggle = rect("UI/TabBarArea/TabBar/GameplayToggle");
    EXPECT_FLOAT_EQ(toggle[1] + toggle[3], BOTTOM);
    const auto background = rect("UI/TabBarArea/TabBar/Background");
    EXPECT_FLOAT_EQ(background[1], bar[1]);
    EXPECT_GE(background[1] + background[3], 960.0f) << "the bar's colour runs on to the screen's edge";
    EXPECT_LE(background[0], 0.0f);
    EXPECT_GE(background[0] + background[2], 540.0f);
    const auto restart = rect("UI/Tabs/GameplayTab/HUD/GameplayButtons/RestartButton");
    EXPECT_LE(restart[1] + restart[3], bar[1]);

    shown = Elements(File("prompt.json"));
    const auto prompt = rect("UI/WindowLayer/QuitGameWindow");
    EXPECT_FLOAT_EQ(prompt[1] + prompt[3] / 2, MIDDLE);
    expectInside("UI/WindowLayer/QuitGameWindow/StayButton");
    expectInside("UI/WindowLayer/QuitGameWindow/QuitButton");
    EXPECT_EQ(shown.at("UI/WindowLayer/WindowFade")["rect"], nlohmann::json::array({0, 0, 540, 960}))
        << "the dimming covers the whole screen";

    shown = Elements(File("packs.json"));
    EXPECT_FLOAT_EQ(rect("UI/Tabs/LevelPacksTab/SafeArea/Header")[1], TOP) << "the header right under the notch";
    expectInside("UI/Tabs/LevelPacksTab/SafeArea/Header/HomeStars/Counter");
    EXPECT_FLOAT_EQ(rect("UI/Tabs/LevelPacksTab/SafeArea/PackList")[1], TOP + 120.0f) << "the list under the header";
    const auto packsToggle = rect("UI/TabBarArea/TabBar/LevelPacksToggle");
    EXPECT_FLOAT_EQ(packsToggle[1] + packsToggle[3], BOTTOM);
    EXPECT_EQ(shown.at("UI/Tabs/LevelPacksTab")["rect"], nlohmann::json::array({0, 0, 540, 960}));
    // Under the bar, the home indicator's strip has the bar's colour; over the header, the notch's
    // strip the tab's background.
    const Png png(File("packs.png"));
    EXPECT_EQ(png.At(5, 955), png.At(5, 905));
    EXPECT_NE(png.At(5, 955), png.At(5, 45));

    // A landscape phone's insets at its sides: the toggles keep between them, the bar's colour not.
    ASSERT_EQ(Run("--window 960x540 --safe-area 44,0,872,519 --frames 40 --dump-ui 30:wide.json"), 0) << output;
    shown = Elements(File("wide.json"));
    EXPECT_FLOAT_EQ(rect("UI/TabBarArea/TabBar/LevelPacksToggle")[0], 44.0f);
    const auto shop = rect("UI/TabBarArea/TabBar/MarketplaceToggle");
    EXPECT_FLOAT_EQ(shop[0] + shop[2], 916.0f);
    const auto wideBackground = rect("UI/TabBarArea/TabBar/Background");
    EXPECT_LE(wideBackground[0], 0.0f);
    EXPECT_GE(wideBackground[0] + wideBackground[2], 960.0f);
    EXPECT_GE(wideBackground[1] + wideBackground[3], 540.0f);
}

TEST_F(PlayerStart, BackClosesTheTopWindowOrAsksToQuitAndQuittingEndsCleanly) {
    Run("--frames 3", "1 tap GDPRAccept\n");
    // Back on the bare board opens the quit prompt; back again closes it; once more and the
    // prompt's Quit ends the program before its last frame.
    const std::string script = "30 key back\n70 key back\n110 key back\n150 tap QuitButton\n";
    ASSERT_EQ(Run("--frames 400 --dump-ui 60:prompt.json --dump-ui 100:closed.json --dump-ui 149:again.json", script),
              0)
        << output;
    const auto prompt = Elements(File("prompt.json"));
    ASSERT_TRUE(Has(prompt, "UI/WindowLayer/QuitGameWindow/QuitButton")) << Slurp(File("prompt.json"));
    EXPECT_TRUE(Has(prompt, "UI/WindowLayer/QuitGameWindow/StayButton"));
    EXPECT_FALSE(Has(Elements(File("closed.json")), "UI/WindowLayer/QuitGameWindow"));
    EXPECT_TRUE(Has(Elements(File("again.json")), "UI/WindowLayer/QuitGameWindow"));
    EXPECT_NE(output.find("[App] Quit asked by the player"), std::string::npos) << output;
    // The store was closed: its write-ahead log is folded back and the consent is there.
    EXPECT_FALSE(fs::exists(dir / "data" / "prefs.sqlite3-wal") && fs::file_size(dir / "data" / "prefs.sqlite3-wal"))
        << "the write-ahead log was not checkpointed at close";
    EXPECT_EQ(StoredInt("GDPR.isAccepted"), 1);
}

// A new player's whole first session, as one script: consent, the tutorial board won by the
// autoplayer, the level packs tab and back, the quit prompt and Quit. Pictures of each step.
void ExpectFirstSession(int status, const std::string& output) {
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("[GDPR] Consent given"), std::string::npos) << output;
    EXPECT_NE(output.find("[Gameplay] Level won: "), std::string::npos) << output;
    EXPECT_NE(output.find("[App] Quit asked by the player"), std::string::npos) << output;
}

// A player past the tutorials replays the first one: autoplay wins it, opens its result window and
// goes on to the next level by frame 300; the player then looks at the packs, comes back and quits.
const char* FIRST_SESSION = "5 tap GDPRAccept\n270 tap LevelPacksToggle\n300 tap GameplayToggle\n340 key back\n"
                            "400 tap QuitButton\n";
const char* FIRST_SESSION_SHOTS =
    "--level 0:0 --autoplay --frames 600 --screenshot 3:1-consent.png "
    "--screenshot 200:2-won.png --screenshot 290:3-packs.png --screenshot 330:4-board.png "
    "--screenshot 390:5-quit.png --dump-ui 200:won.json --dump-ui 290:packs.json "
    "--dump-ui 330:board.json --dump-ui 390:quit.json";

TEST_F(PlayerStart, ANewPlayersFirstSessionFromConsentToQuit) {
    PastTheTutorials(false);
    const int status = Run(FIRST_SESSION_SHOTS, FIRST_SESSION);
    ExpectFirstSession(status, output);
    EXPECT_TRUE(Has(Elements(File("won.json")), "UI/WindowLayer/ResultWindow/ContinueVariant/NextButton"));
    EXPECT_TRUE(Has(Elements(File("packs.json")), "UI/Tabs/LevelPacksTab/SafeArea/Header/Heading"));
    EXPECT_TRUE(Has(Elements(File("board.json")), "UI/Tabs/GameplayTab"));
    EXPECT_TRUE(Has(Elements(File("quit.json")), "UI/WindowLayer/QuitGameWindow/QuitButton"));
    for (const char* shot : {"1-consent.png", "2-won.png", "3-packs.png", "4-board.png", "5-quit.png"})
        EXPECT_TRUE(fs::exists(File(shot))) << shot;
    // The session's analytics open with the start-up event.
    const std::string analytics = Slurp(dir / "data" / "analytics.jsonl");
    EXPECT_EQ(nlohmann::json::parse(analytics.substr(0, analytics.find('\n')))["event"], "AppStart") << analytics;
}

TEST_F(PlayerStart, TheFirstSessionPlaysTheSameInARealWindow) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xauth >/dev/null 2>&1") != 0)
        GTEST_SKIP()
            << "xvfb-run or xauth is not installed (Debian packages xvfb and xauth; scripts/setup.sh adds them)";
    PastTheTutorials(false);
    const int status = RunWindowed(FIRST_SESSION_SHOTS, FIRST_SESSION);
    ExpectFirstSession(status, output);
    EXPECT_NE(output.find("[Render] Window on video driver x11"), std::string::npos) << output;
    EXPECT_TRUE(Has(Elements(File("packs.json")), "UI/Tabs/LevelPacksTab/SafeArea/Header/Heading"));
    EXPECT_TRUE(Has(Elements(File("quit.json")), "UI/WindowLayer/QuitGameWindow/QuitButton"));
    // The board drawn through the tab's picture: the read-back window is not one flat colour.
    const Png png(File("4-board.png"));
    int lit = 0;
    for (int y = 100; y < 800; y += 20)
        for (int x = 20; x < 520; x += 20)
            lit += png.At(x, y) != png.At(5, 5);
    EXPECT_GT(lit, 50);
}

} // namespace

// A new player plays the four tutorial levels of pack 0 without the tab bar; the bar appears once
// they are done, the result windows go on level by level, and the progress lasts into the next run.
TEST_F(PlayerStart, TheTutorialsArePlayedWithoutTheBarAndTheProgressLastsIntoTheNextRun) {
    Run("--frames 3", "1 tap GDPRAccept\n");
    ASSERT_EQ(Run("--autoplay --frames 1190 --dump-ui 200:result.json --dump-ui 960:tutorial.json "
                  "--dump-ui 1180:after.json"),
              0)
        << output;
    const auto result = Elements(File("result.json"));
    EXPECT_FALSE(Has(result, "UI/TabBarArea/TabBar"));
    ASSERT_TRUE(Has(result, "UI/WindowLayer/ResultWindow/LevelName")) << Slurp(File("result.json"));
    EXPECT_EQ(result.at("UI/WindowLayer/ResultWindow/LevelName")["text"], "1-1");
    EXPECT_FALSE(Has(Elements(File("tutorial.json")), "UI/TabBarArea/TabBar"))
        << "the fourth tutorial level is still playing";
    const auto after = Elements(File("after.json"));
    EXPECT_TRUE(Has(after, "UI/TabBarArea/TabBar/LevelPacksToggle"));
    EXPECT_EQ(after.at("UI/Tabs/GameplayTab/HUD/LevelNumber")["text"], "1-5");
    EXPECT_EQ(StoredString("LevelPacks.Save").value_or(""),
              R"({"packs":[{"levels":[{"stars":0},{"stars":0},{"stars":0},{"stars":0}]}]})");

    // The next run goes on where the player left, with the bar.
    ASSERT_EQ(Run("--frames 60 --dump-ui 50:again.json"), 0) << output;
    const auto again = Elements(File("again.json"));
    EXPECT_EQ(again.at("UI/Tabs/GameplayTab/HUD/LevelNumber")["text"], "1-5");
    EXPECT_TRUE(Has(again, "UI/TabBarArea/TabBar/LevelPacksToggle"));
}

// The program killed at random moments of an autoplayed session, 50 times: every restart reads an
// intact store, goes on at the level after the last completed one, and never has less progress
// than the run before had stored.
TEST_F(PlayerStart, KillingTheProgramAtAnyMomentNeverLosesOrCorruptsTheStoredProgress) {
    Run("--frames 3", "1 tap GDPRAccept\n");
    std::mt19937 random(13);
    std::uniform_int_distribution<int> milliseconds(150, 1500);
    int completed = 0;
    for (int run = 0; run < 50; ++run) {
        const int killAfter = milliseconds(random);
        // --foreground: timeout sends the kill to the game alone and waits until it is gone. Without it,
        // timeout kills its whole process group, itself included, and returns before the game has died:
        // the store read below could then run while the dying game still held its write-ahead log,
        // miss the game's last commit, and see that commit appear before the next run.
        char timeout[80];
        std::snprintf(timeout, sizeof timeout, "SDL_VIDEODRIVER=dummy timeout --foreground -s KILL %d.%03d",
                      killAfter / 1000, killAfter % 1000);
        RunWith(timeout, "--headless --autoplay", "");
        // The level the run started with: the one after the progress stored before it.
        const std::size_t start = output.find("Logging analytics event: GameStart");
        if (start != std::string::npos) {
            const std::size_t field = output.find("levelID=", start);
            ASSERT_NE(field, std::string::npos) << output;
            EXPECT_EQ(std::stoi(output.substr(field + 8)), completed) << "run " << run;
        }
        for (const auto& entry : fs::directory_iterator(dir / "data"))
            ASSERT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
        const std::string record = StoredString("LevelPacks.Save").value_or(R"({"packs":[]})");
        const nlohmann::json parsed = nlohmann::json::parse(record);
        int now = 0;
        if (!parsed["packs"].empty())
            for (const auto& level : parsed["packs"][0]["levels"]) {
                if (level["stars"].get<int>() < 0)
                    break;
                ++now;
            }
        ASSERT_GE(now, completed) << "run " << run << " lost progress: " << record;
        completed = now;
    }
    EXPECT_GT(completed, 0) << "the session made progress";
}

// A data folder that cannot be written (a read-only mount, or folder rights for a player other
// than root) still gives the player's stored progress back: the game reads it, plays on, says once
// on screen that progress cannot be saved now and why, and leaves the store as it was.
TEST_F(PlayerStart, AStoreThatCannotBeWrittenKeepsTheStoredProgressAndSaysSo) {
    PastTheTutorials();
    const std::string sixDone = R"({"packs":[{"levels":[{"stars":0},{"stars":0},{"stars":0},{"stars":0},)"
                                R"({"stars":1},{"stars":1}]}]})";
    Loom::SqliteStore(dir / "data" / "prefs.sqlite3").SetString("LevelPacks.Save", sixDone);
    const fs::path data = dir / "data";
    std::string launcher = "SDL_VIDEODRIVER=dummy";
    if (::geteuid() == 0) {
        // Root writes through folder rights: a private read-only mount of the folder instead.
        if (std::system("unshare -m true 2>/dev/null") != 0)
            GTEST_SKIP() << "running as root without the right to mount a read-only folder";
        launcher += " unshare -m sh -c 'mount --bind -o ro \"" + data.string() + "\" \"" + data.string() +
                    "\" && exec \"$0\" \"$@\"'";
    } else {
        fs::permissions(data, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    const std::string notice = "SaveNotice/SafeArea/SaveProblem/Note";
    const int status =
        RunWith(launcher, "--headless --fixed-dt 0.05 --frames 150 --dump-ui 20:ro.json --dump-ui 140:later.json", "");
    const auto ro = Elements(File("ro.json"));
    ASSERT_EQ(status, 0) << output;
    ASSERT_TRUE(Has(ro, notice)) << Slurp(File("ro.json"));
    EXPECT_EQ(ro.at(notice)["text"], "Progress cannot be saved now: the data folder cannot be written.");
    EXPECT_EQ(ro.at("UI/Tabs/GameplayTab/HUD/LevelNumber")["text"], "1-7") << "the stored progress is read";
    EXPECT_FALSE(Has(ro, "Consent/SafeArea/GDPRWindow")) << "the stored consent is read too";
    EXPECT_FALSE(Has(Elements(File("later.json")), notice)) << "told once, for a few seconds";

    // A damaged store in such a folder cannot be moved aside: the game starts afresh all the same.
    fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(StoredString("LevelPacks.Save").value_or(""), sixDone) << "the store is left as it was";
    for (const char* name : {"prefs.sqlite3-wal", "prefs.sqlite3-shm"})
        fs::remove(data / name);
    std::ofstream(data / "prefs.sqlite3", std::ios::trunc) << "these are not the bytes of a database\n";
    if (::geteuid() != 0)
        fs::permissions(data, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    ASSERT_EQ(RunWith(launcher, "--headless --frames 12 --dump-ui 10:damaged.json", ""), 0) << output;
    const auto damaged = Elements(File("damaged.json"));
    ASSERT_TRUE(Has(damaged, notice)) << Slurp(File("damaged.json"));
    EXPECT_EQ(damaged.at(notice)["text"],
              "Progress cannot be saved now: the save file is damaged and cannot be moved.");
    EXPECT_TRUE(Has(damaged, "Consent/SafeArea/GDPRWindow"));
    fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
}
