// The back-to-game prompt in the real program: leaving the board for the packs tab shows it after 3 s of
// game time, its button brings the board back, and a tab change before then cancels it.
#include "engine/store/SqliteStore.h"
#include "tests/support/AnalyticsFile.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/UiDump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

constexpr const char* PROMPT = "UI/BackToGameArea/BackToGame";
// One pack whose four levels have no stars yet.
constexpr const char* PAST_TUTORIALS = R"({"packs":[{"levels":[{"stars":0},{"stars":0},{"stars":0},{"stars":0}]}]})";

// Each test runs the program once on a prepared install, then reads the dumps, the analytics file
// and the store it left in `dir`.
class BackToGameProgram : public ::testing::Test {
protected:
    fs::path dir;
    std::string output;

    // The short first run gets the consent tap out of the way. The save is written after that run
    // has ended, so the next start reads it.
    void SetUp() override {
        dir = LoomTest::FreshTestFolder("loom-backtogame");
        ASSERT_EQ(Run("--frames 3", "1 tap GDPRAccept\n"), 0) << output;
        Loom::SqliteStore(dir / "data" / "prefs.sqlite3").SetString("LevelPacks.Save", PAST_TUTORIALS);
    }
    // A failed test keeps its folder, so the dumps and the store can be looked at.
    void TearDown() override {
        if (!HasFailure())
            LoomTest::RemoveTestFolder(dir);
    }
    // 20 frames a second: 3 s are 60 frames.
    int Run(const std::string& args, const std::string& script) {
        return LoomTest::RunProgram(dir, LOOM_BINARY, LOOM_SOURCE_DIR, "", "--headless --fixed-dt 0.05 " + args, script,
                                    output);
    }
    bool PromptShown(const std::string& dump) const {
        return LoomTest::DumpElements((dir / dump).string()).contains(PROMPT);
    }
    // The analytics events of that name, in order.
    std::vector<nlohmann::ordered_json> Events(const std::string& name) const {
        return LoomTest::AnalyticsEvents(dir / "data", name);
    }
};

TEST_F(BackToGameProgram, LeavingTheBoardShowsThePromptAfterThreeSecondsAndItsButtonBringsTheBoardBack) {
    // The tap at frame 40 starts the wait, which ends 60 frames later, at about frame 100; the
    // dumps at 98 and 102 fall on either side. The button is tapped at 108, once the prompt is up,
    // and the dump at 139 leaves 31 frames for the board to return.
    ASSERT_EQ(Run("--frames 140 --dump-ui 98:waiting.json --dump-ui 102:shown.json --dump-ui 139:back.json",
                  "40 tap LevelPacksToggle\n108 tap BackToGameButton\n"),
              0)
        << output;
    EXPECT_FALSE(PromptShown("waiting.json")) << "2.9 s after leaving the board";
    EXPECT_TRUE(PromptShown("shown.json"));
    EXPECT_FALSE(PromptShown("back.json"));
    const auto back = LoomTest::DumpElements((dir / "back.json").string());
    EXPECT_TRUE(back.contains("UI/Tabs/GameplayTab/HUD")) << "the board's tab is shown again";
    const auto shows = Events("BackToGameShow");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0]["parameters"]["tab"], "LevelPacks");
    const auto clicks = Events("BackToGameClick");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0]["parameters"]["tab"], "LevelPacks");
    EXPECT_EQ(Loom::SqliteStore(dir / "data" / "prefs.sqlite3").FindInt("BackToGame.ViewCounter"), 1);
}

TEST_F(BackToGameProgram, AnotherTabChangeWithinTheDelayCancelsItAndTheCloseButtonHidesIt) {
    // The first wait, from frame 40, would end at 100, but the tap at 80 comes first. The dump at
    // 139 is past that point and still before 170, when the wait started by the tap at 110 ends.
    // The dump at 175 therefore sees the second wait's prompt, and the one at 199 follows the
    // close tap at 180.
    ASSERT_EQ(
        Run("--frames 200 --dump-ui 139:cancelled.json --dump-ui 175:shown.json --dump-ui 199:closed.json",
            "40 tap LevelPacksToggle\n80 tap MarketplaceToggle\n100 tap GameplayToggle\n110 tap LevelPacksToggle\n"
            "180 tap CloseBackToGameButton\n"),
        0)
        << output;
    EXPECT_FALSE(PromptShown("cancelled.json")) << "the switch to the shop cancelled the waiting show";
    EXPECT_TRUE(PromptShown("shown.json"));
    EXPECT_FALSE(PromptShown("closed.json"));
    EXPECT_EQ(Events("BackToGameClose").size(), 1u);
    // Only the prompt that appeared is counted; the cancelled wait adds nothing.
    EXPECT_EQ(Loom::SqliteStore(dir / "data" / "prefs.sqlite3").FindInt("BackToGame.ViewCounter"), 1);
}

} // namespace
