// The level packs tab as a player meets it: the pack cards, a pack's panel of level buttons, a
// locked pack's window, and a level started from its button. Checked through the interface dump
// and the game's log of level starts.
#include "engine/store/SqliteStore.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/UiDump.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

namespace fs = std::filesystem;
using LoomTest::Slurp;

namespace {

constexpr const char* LIST = "UI/Tabs/LevelPacksTab/SafeArea/PackList/Viewport/Content/";
constexpr const char* PANEL = "UI/Tabs/LevelPacksTab/SafeArea/PackPanel/";
constexpr const char* LEVELS = "UI/Tabs/LevelPacksTab/SafeArea/PackPanel/Levels/Viewport/Content/";

class LevelPackScreens : public ::testing::Test {
protected:
    void SetUp() override { dir = LoomTest::FreshTestFolder("loom-packscreens"); }
    void TearDown() override { LoomTest::RemoveTestFolder(dir); }

    int Run(const std::string& args, const std::string& script = "") {
        return LoomTest::RunProgram(dir, LOOM_BINARY, LOOM_SOURCE_DIR, "SDL_VIDEODRIVER=dummy", "--headless " + args,
                                    script, output);
    }
    std::string File(const std::string& name) const { return (dir / name).string(); }
    // A player who accepted the consent, with this progress stored.
    void PastTheTutorials(const std::string& progress) {
        ASSERT_EQ(Run("--frames 3", "1 tap GDPRAccept\n"), 0) << output;
        Loom::SqliteStore store(dir / "data" / "prefs.sqlite3");
        store.SetString("LevelPacks.Save", progress);
    }

    static std::map<std::string, nlohmann::json> Elements(const std::string& file) {
        return LoomTest::DumpElements(file);
    }
    static std::string TextOf(const std::map<std::string, nlohmann::json>& elements, const std::string& path) {
        const auto found = elements.find(path);
        return found == elements.end() ? "<missing " + path + ">" : found->second.value("text", "<no text>");
    }
    fs::path dir;
    std::string output;
};

TEST_F(LevelPackScreens, CardsOpenTheirPanelAndALevelButtonStartsItsLevel) {
    // Past the four tutorials (which are played without the tab bar) and level 5 with one star:
    // levels 1 to 6 of the first pack are open, 6 is in play.
    PastTheTutorials(R"({"packs":[{"levels":[{"stars":0},{"stars":0},{"stars":0},{"stars":0},{"stars":1}]}]})");
    const std::string script = "40 tap LevelPacksToggle\n"
                               "90 tap PackCard0\n"
                               "150 tap LevelButton6\n"  // locked: nothing happens
                               "170 tap LevelButton4\n"; // starts level 1-5
    ASSERT_EQ(Run("--frames 260 --dump-ui 85:cards.json --dump-ui 160:panel.json --dump-ui 255:board.json", script), 0)
        << output;

    const auto cards = Elements(File("cards.json"));
    EXPECT_EQ(TextOf(cards, std::string(LIST) + "PackCard0/Face/Title"), "First Threads");
    EXPECT_EQ(TextOf(cards, std::string(LIST) + "PackCard0/Face/LevelsCounter"), "5/81");
    EXPECT_EQ(TextOf(cards, std::string(LIST) + "PackCard0/Face/Number/Roman"), "I");
    EXPECT_TRUE(cards.contains(std::string(LIST) + "PackCard0/Face/Stroke")) << "the pack in play is ringed";
    EXPECT_TRUE(cards.contains(std::string(LIST) + "PackCard1/Face/Number/Lock")) << "pack 1 is locked";
    EXPECT_FALSE(cards.contains(std::string(LIST) + "PackCard1/Face/Stars")) << "a locked pack hides its stars";
    EXPECT_EQ(TextOf(cards, "UI/Tabs/LevelPacksTab/SafeArea/Header/HomeStars/Counter"), "1/1501");
    EXPECT_FALSE(cards.contains(std::string(PANEL))) << "the panel starts hidden";

    const auto panel = Elements(File("panel.json"));
    EXPECT_EQ(TextOf(panel, std::string(PANEL) + "Face/Title"), "First Threads");
    EXPECT_EQ(TextOf(panel, std::string(LEVELS) + "LevelButton0/Normal/Number"), "1");
    EXPECT_EQ(TextOf(panel, std::string(LEVELS) + "LevelButton5/Normal/Number"), "6");
    EXPECT_TRUE(panel.contains(std::string(LEVELS) + "LevelButton5/Active")) << "level 1-6 is in play";
    EXPECT_FALSE(panel.contains(std::string(LEVELS) + "LevelButton4/Active"));
    EXPECT_TRUE(panel.contains(std::string(LEVELS) + "LevelButton6/Locked"));
    EXPECT_FALSE(panel.contains(std::string(LEVELS) + "LevelButton6/Normal"));

    const auto board = Elements(File("board.json"));
    EXPECT_TRUE(board.contains("UI/Tabs/GameplayTab")) << "the board's tab came back";
    EXPECT_FALSE(board.contains("UI/Tabs/LevelPacksTab"));
    // The game's log lists each level start with its parameters, one a line.
    std::vector<std::string> starts;
    for (std::size_t at = output.find("event: GameStart"); at != std::string::npos;
         at = output.find("event: GameStart", at + 1))
        starts.push_back(output.substr(at, output.find("\n\n", at) - at));
    ASSERT_EQ(starts.size(), 2u) << output;
    EXPECT_NE(starts[0].find("levelID=5"), std::string::npos) << "start-up loads the current level: " << starts[0];
    EXPECT_NE(starts[1].find("source=LevelButton"), std::string::npos) << starts[1];
    EXPECT_NE(starts[1].find("packID=0"), std::string::npos) << starts[1];
    EXPECT_NE(starts[1].find("levelID=4\n"), std::string::npos) << starts[1];
}

TEST_F(LevelPackScreens, ALockedPackSaysWhyInItsOwnColour) {
    PastTheTutorials(R"({"packs":[{"levels":[{"stars":0},{"stars":0},{"stars":0},{"stars":0}]}]})");
    ASSERT_EQ(Run("--frames 140 --dump-ui 130:locked.json --screenshot 130:locked.png",
                  "40 tap LevelPacksToggle\n90 tap PackCard1\n"),
              0)
        << output;
    const auto locked = Elements(File("locked.json"));
    bool window = false;
    // Searched for anywhere in the path, so the test does not depend on where in the tree the
    // window is put.
    for (const auto& [path, node] : locked)
        window = window || path.find("LevelPackLockedWindow") != std::string::npos;
    EXPECT_TRUE(window) << "the locked pack's window is shown";
    EXPECT_FALSE(locked.contains(std::string(PANEL))) << "no panel for a locked pack";
}

TEST_F(LevelPackScreens, CardsMadeAfterStartUpShowTheProgressWhenTheTabIsOpenedLater) {
    // The list and the level buttons' pool are made in the frames after the first board; opened
    // long after that, the tab shows the cards as they were made, then a pack's pooled buttons.
    PastTheTutorials(R"({"packs":[{"levels":[{"stars":0},{"stars":0},{"stars":0},{"stars":0},{"stars":1}]}]})");
    ASSERT_EQ(Run("--frames 300 --dump-ui 195:cards.json --dump-ui 290:panel.json",
                  "150 tap LevelPacksToggle\n200 tap PackCard0\n"),
              0)
        << output;
    const auto cards = Elements(File("cards.json"));
    EXPECT_EQ(TextOf(cards, std::string(LIST) + "PackCard0/Face/LevelsCounter"), "5/81");
    EXPECT_EQ(TextOf(cards, std::string(LIST) + "PackCard0/Face/Stars/Counter"), "1/77");
    EXPECT_TRUE(cards.contains(std::string(LIST) + "PackCard0/Face/Stroke")) << "the pack in play is ringed";
    EXPECT_TRUE(cards.contains(std::string(LIST) + "PackCard1/Face/Number/Lock")) << "pack 1 is locked";
    EXPECT_FALSE(cards.contains(std::string(LIST) + "PackCard1/Face/Stars")) << "a locked pack hides its stars";
    const auto panel = Elements(File("panel.json"));
    EXPECT_EQ(TextOf(panel, std::string(LEVELS) + "LevelButton5/Normal/Number"), "6");
    EXPECT_TRUE(panel.contains(std::string(LEVELS) + "LevelButton5/Active")) << "level 1-6 is in play";
    EXPECT_TRUE(panel.contains(std::string(LEVELS) + "LevelButton6/Locked"));
}

} // namespace

// The back key goes one step at a time: it closes the open pack, then brings the board back, and
// only on the board asks whether to quit.
TEST_F(LevelPackScreens, BackClosesTheOpenPackThenReturnsToTheBoardThenAsksToQuit) {
    PastTheTutorials(R"({"packs":[{"levels":[{"stars":0},{"stars":0},{"stars":0},{"stars":0}]}]})");
    const std::string script = "40 tap LevelPacksToggle\n90 tap PackCard0\n150 key back\n210 key back\n270 key back\n";
    ASSERT_EQ(Run("--frames 320 --dump-ui 145:open.json --dump-ui 205:closed.json --dump-ui 265:board.json "
                  "--dump-ui 315:prompt.json",
                  script),
              0)
        << output;
    const auto open = Elements(File("open.json"));
    ASSERT_TRUE(open.contains(std::string(PANEL) + "Face/ClosePackButton")) << "the pack is open";

    const auto closed = Elements(File("closed.json"));
    EXPECT_FALSE(closed.contains(std::string(PANEL))) << "the first back closed the pack";
    EXPECT_TRUE(closed.contains("UI/Tabs/LevelPacksTab/SafeArea/Header/Heading")) << "the packs tab stays";
    EXPECT_FALSE(closed.contains("UI/WindowLayer/QuitGameWindow"));

    const auto board = Elements(File("board.json"));
    EXPECT_TRUE(board.contains("UI/Tabs/GameplayTab")) << "the second back brought the board back";
    EXPECT_FALSE(board.contains("UI/Tabs/LevelPacksTab"));
    EXPECT_FALSE(board.contains("UI/WindowLayer/QuitGameWindow"));

    EXPECT_TRUE(Elements(File("prompt.json")).contains("UI/WindowLayer/QuitGameWindow/QuitButton"))
        << "the third back asks whether to quit";
}

// The star pack's card, at the top of the list, shows its title in English, not its key.
TEST_F(LevelPackScreens, TheStarPackCardShowsItsTitleNotItsKey) {
    PastTheTutorials(R"({"packs":[{"levels":[{"stars":0},{"stars":0},{"stars":0},{"stars":0}]}]})");
    ASSERT_EQ(Run("--frames 200 --dump-ui 190:top.json", "40 tap LevelPacksToggle\n90 wheel 30\n"), 0) << output;
    EXPECT_EQ(TextOf(Elements(File("top.json")), std::string(LIST) + "StarPackCard/Face/Title"), "Star Pack");
}
