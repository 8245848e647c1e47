// A fresh player plays the whole first pack by taps alone and goes on into the second: consent
// accepted by a tap, every level of pack 0 won by the autoplayer (its drags and the result
// windows' buttons go through the pointer input), the last of them and the first of pack 1 in a
// real window, then the level packs tab, pack 1's panel and a level started from its button.
//
// The pack is played in runs of 2000 frames, each going on where the stored progress left off
// (as a player who closes and reopens the game), headless while many levels remain and in the
// window for the last ones: the whole pack in the window would cost minutes of the virtual
// display's software GL. A frame steps 1/20 s of game time (a slow phone's frame rate): the
// autoplayer's gestures and its waits on the result window are game time, so the pack takes
// fewer frames. Interface dumps every 100 frames check the screens whatever frame a level
// happens to start at.
#include "engine/store/SqliteStore.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/UiDump.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sys/wait.h>

namespace fs = std::filesystem;
using LoomTest::Slurp;

namespace {

constexpr const char* HUD_LEVEL = "UI/Tabs/GameplayTab/HUD/LevelNumber";
constexpr const char* BAR = "UI/TabBarArea/TabBar/LevelPacksToggle";
constexpr const char* LIST = "UI/Tabs/LevelPacksTab/SafeArea/PackList/Viewport/Content/";
constexpr const char* PANEL = "UI/Tabs/LevelPacksTab/SafeArea/PackPanel/";
constexpr const char* LEVELS = "UI/Tabs/LevelPacksTab/SafeArea/PackPanel/Levels/Viewport/Content/";
// The first pack's levels: the tutorials, the star's first level and the generated ones.
const int PACK_LEVELS = static_cast<int>(nlohmann::json::parse(LoomTest::Slurp(
    std::string(LOOM_SOURCE_DIR) + "/content/levels/levelpacks.json"))["levelPacks"][0]["levels"]
                                             .size());
// Frames of one run, and how often it dumps its interface.
constexpr int RUN_FRAMES = 2000;
constexpr int DUMP_EVERY = 100;
// Frames dumped besides those: the first level of a run (1-1 is won within five seconds).
constexpr int EARLY_DUMP = 30;

class PlayThrough : public ::testing::Test {
protected:
    void SetUp() override { dir = LoomTest::FreshTestFolder("loom-playthrough"); }
    void TearDown() override { LoomTest::RemoveTestFolder(dir); }

    // One run on the test's data folder; in the window it draws each frame as soon as it can
    // (a fixed time step a frame, so what happens does not depend on the machine's speed).
    int Run(bool window, const std::string& args, const std::string& script = "") {
        // The window's software GL uses a few threads, not every core of a busy machine.
        return window ? LoomTest::RunProgram(dir, LOOM_BINARY, LOOM_SOURCE_DIR,
                                             "LP_NUM_THREADS=4 xvfb-run -a -s '-screen 0 1280x1024x24'",
                                             "--unpaced " + args, script, output)
                      : LoomTest::RunProgram(dir, LOOM_BINARY, LOOM_SOURCE_DIR, "SDL_VIDEODRIVER=dummy",
                                             "--headless " + args, script, output);
    }
    std::string File(const std::string& name) const { return (dir / name).string(); }

    // The stored best stars of each level of a pack, -1 for one never completed.
    std::vector<int> StoredStars(std::size_t pack) const {
        Loom::SqliteStore store(dir / "data" / "prefs.sqlite3");
        const auto record = store.FindString("LevelPacks.Save");
        std::vector<int> stars;
        if (!record)
            return stars;
        const nlohmann::json parsed = nlohmann::json::parse(*record);
        if (parsed["packs"].size() > pack)
            for (const auto& level : parsed["packs"][pack]["levels"])
                stars.push_back(level["stars"].get<int>());
        return stars;
    }
    // Levels completed in a row from the pack's first.
    int Completed(std::size_t pack) const {
        int count = 0;
        for (int stars : StoredStars(pack)) {
            if (stars < 0)
                break;
            ++count;
        }
        return count;
    }

    // One autoplayed run. Each dump that shows the board's head-up display says whether the tab
    // bar was there with the level's name; the level names seen and the wins are gathered.
    void PlayRun(bool window) {
        std::string dumps;
        for (int frame = EARLY_DUMP; frame < RUN_FRAMES; frame = frame < DUMP_EVERY ? DUMP_EVERY : frame + DUMP_EVERY)
            dumps += " --dump-ui " + std::to_string(frame) + ":d" + std::to_string(frame) + ".json";
        ASSERT_EQ(Run(window, "--autoplay --fixed-dt 0.05 --frames " + std::to_string(RUN_FRAMES) + dumps), 0)
            << output;
        if (window) {
            EXPECT_NE(output.find("[Render] Window on video driver x11"), std::string::npos) << output;
        }
        for (std::size_t at = output.find("[Gameplay] Level won: "); at != std::string::npos;
             at = output.find("[Gameplay] Level won: ", at + 1))
            ++wins;
        for (int frame = EARLY_DUMP; frame < RUN_FRAMES; frame = frame < DUMP_EVERY ? DUMP_EVERY : frame + DUMP_EVERY) {
            const auto shown = LoomTest::DumpElements(File("d" + std::to_string(frame) + ".json"));
            // While the result window is open it names the level (the display's name makes way for it).
            auto hud = shown.find(HUD_LEVEL);
            if (hud == shown.end())
                hud = shown.find("UI/WindowLayer/ResultWindow/LevelName");
            if (hud == shown.end())
                continue;
            const std::string level = hud->second.value("text", "");
            (shown.contains(BAR) ? withBar : withoutBar).insert(level);
        }
    }

    fs::path dir;
    std::string output;
    int wins = 0;
    std::set<std::string> withBar, withoutBar;
};

TEST_F(PlayThrough, AFreshPlayerWinsEveryLevelOfTheFirstPackAndGoesOnIntoTheSecond) {
    if (!LoomTest::HasVirtualDisplay())
        GTEST_SKIP() << LoomTest::kNoVirtualDisplay;
    ASSERT_EQ(Run(false, "--frames 3", "1 tap GDPRAccept\n"), 0) << output;

    // Headless while many levels are left, then the window, until pack 0 is done and a level of
    // pack 1 has started. Every run must make progress.
    int runs = 0;
    bool window = false;
    const auto sawPack1 = [this] {
        return std::any_of(withBar.begin(), withBar.end(),
                           [](const std::string& level) { return level.rfind("2-", 0) == 0; });
    };
    // A run that ends just after the pack is done has shown no level of pack 1 yet: one more run.
    for (int completed = Completed(0); completed < PACK_LEVELS || !sawPack1(); ++runs) {
        ASSERT_LT(runs, 16) << "the pack is not done after " << runs << " runs: " << completed << " levels";
        window = completed >= PACK_LEVELS - 12;
        const int before = Completed(0) + Completed(1);
        PlayRun(window);
        ASSERT_GT(Completed(0) + Completed(1), before) << "a run made no progress: " << output;
        completed = Completed(0);
    }
    ASSERT_TRUE(window) << "the window played pack 0's last levels";
    EXPECT_GE(wins, PACK_LEVELS);
    const std::vector<int> pack0 = StoredStars(0);
    ASSERT_EQ(pack0.size(), static_cast<std::size_t>(PACK_LEVELS));
    int pack0Stars = 0;
    for (int i = 0; i < PACK_LEVELS; ++i) {
        EXPECT_EQ(pack0[i] == 0, i < 4) << "level 1-" << i + 1 << ": the tutorials have no stars, the others do";
        pack0Stars += pack0[i];
    }
    ASSERT_FALSE(StoredStars(1).empty()) << "pack 1 was reached";
    // Its first level is a small board won quickly, maybe between two dumps: some level of pack 1 is seen.
    EXPECT_TRUE(std::any_of(withBar.begin(), withBar.end(), [](const std::string& level) {
        return level.rfind("2-", 0) == 0;
    })) << "a level of pack 1 was played";

    // The four tutorials without the tab bar, every later level with it.
    for (const char* tutorial : {"1-1", "1-2", "1-3", "1-4"}) {
        EXPECT_TRUE(withoutBar.contains(tutorial)) << tutorial << " was seen without the bar";
        EXPECT_FALSE(withBar.contains(tutorial)) << tutorial << " was seen with the bar";
    }
    // (1-5 may be seen while the bar slides into view as it starts.)
    for (const std::string& level : withoutBar)
        EXPECT_TRUE(level == "1-1" || level == "1-2" || level == "1-3" || level == "1-4" || level == "1-5")
            << level << " was seen without the tab bar";
    EXPECT_GE(withBar.size(), 30u) << "the dumps saw most levels";

    // In the window: the packs tab with pack 1 open and in play; pack 0's panel (done, with its
    // stars) opened and closed; pack 1's panel; its first level started from its button.
    const int pack1Completed = Completed(1);
    const std::string script = "40 tap LevelPacksToggle\n90 tap PackCard0\n150 tap ClosePackButton\n"
                               "200 tap PackCard1\n260 tap LevelButton0\n";
    ASSERT_EQ(Run(true,
                  "--frames 350 --dump-ui 85:packs.json --dump-ui 145:pack0.json --dump-ui 195:closed.json "
                  "--dump-ui 255:pack1.json --dump-ui 345:board.json",
                  script),
              0)
        << output;
    const auto text = [](const std::map<std::string, nlohmann::json>& shown, const std::string& path) {
        const auto found = shown.find(path);
        return found == shown.end() ? "<missing " + path + ">" : found->second.value("text", "<no text>");
    };
    const auto packs = LoomTest::DumpElements(File("packs.json"));
    EXPECT_FALSE(packs.contains(std::string(LIST) + "PackCard1/Face/Number/Lock")) << "pack 1 is open";
    EXPECT_TRUE(packs.contains(std::string(LIST) + "PackCard1/Face/Stroke")) << "pack 1 is in play";
    EXPECT_FALSE(packs.contains(std::string(LIST) + "PackCard0/Face/Stroke"));
    EXPECT_TRUE(packs.contains(std::string(LIST) + "PackCard2/Face/Number/Lock")) << "pack 2 is locked";

    const auto panel0 = LoomTest::DumpElements(File("pack0.json"));
    EXPECT_EQ(text(panel0, std::string(PANEL) + "Face/Number/Roman"), "I");
    EXPECT_EQ(text(panel0, std::string(PANEL) + "Face/LevelsCounter"), "100%") << "a finished pack says so";
    EXPECT_TRUE(text(panel0, std::string(PANEL) + "Face/Stars/Counter").starts_with(std::to_string(pack0Stars) + "/"))
        << "pack 0's " << pack0Stars << " stars: " << text(panel0, std::string(PANEL) + "Face/Stars/Counter");
    for (const auto& [path, element] : panel0)
        EXPECT_EQ(path.find("/Locked"), std::string::npos) << "no level of pack 0 is locked: " << path;
    EXPECT_FALSE(LoomTest::DumpElements(File("closed.json")).contains(std::string(PANEL))) << "the panel closed";

    const auto panel1 = LoomTest::DumpElements(File("pack1.json"));
    EXPECT_EQ(text(panel1, std::string(PANEL) + "Face/Number/Roman"), "II");
    EXPECT_EQ(text(panel1, std::string(PANEL) + "Face/Title"), text(packs, std::string(LIST) + "PackCard1/Face/Title"));
    EXPECT_TRUE(panel1.contains(std::string(LEVELS) + "LevelButton" + std::to_string(pack1Completed) + "/Active"))
        << "the level in play is ringed";
    EXPECT_TRUE(panel1.contains(std::string(LEVELS) + "LevelButton" + std::to_string(pack1Completed + 1) + "/Locked"));

    const auto board = LoomTest::DumpElements(File("board.json"));
    EXPECT_EQ(text(board, HUD_LEVEL), "2-1") << "level 2-1 started from its button";
    EXPECT_TRUE(board.contains(BAR));
    EXPECT_NE(output.find("source=LevelButton"), std::string::npos) << output;
}

} // namespace
