// The economy as a player meets it, driven by taps and --now: the hints button and its balance, the
// no-hints window and the watched ad that pays a hint, the daily bonus on a later day, a skin taken
// from the marketplace tab, and the save kept in a folder two installs share.
#include "engine/store/SqliteStore.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/UiDump.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using LoomTest::Slurp;

namespace {

// The button's full path in the interface dump; the tests append "/HintsCount" to reach the badge
// with the balance.
constexpr const char* HINTS = "UI/Tabs/GameplayTab/HUD/GameplayButtons/HintsButton";
// Progress with four level records in the first pack. A start with this save opens a level that
// shows the hints button, which the tutorials do not.
constexpr const char* PAST_TUTORIALS = R"({"packs":[{"levels":[{"stars":0},{"stars":0},{"stars":0},{"stars":0}]}]})";

// Drives the program through whole runs in a fresh folder. State passes from one run to the next
// only through the files there, so a test prepares a situation by writing to the store between two
// runs and judges it by dumps, screenshots, the output and the store.
class Economy : public ::testing::Test {
protected:
    void SetUp() override { dir = LoomTest::FreshTestFolder("loom-economy"); }
    void TearDown() override { LoomTest::RemoveTestFolder(dir); }

    int Run(const std::string& args, const std::string& script = "") { return RunIn(dir, args, script); }
    // A run in another folder: another install, with its own data folder there.
    int RunIn(const fs::path& folder, const std::string& args, const std::string& script = "") {
        return LoomTest::RunProgram(folder, LOOM_BINARY, LOOM_SOURCE_DIR, "SDL_VIDEODRIVER=dummy", "--headless " + args,
                                    script, output);
    }
    std::string File(const std::string& name) const { return (dir / name).string(); }
    fs::path Data() const { return dir / "data"; }
    // A player who accepted the consent (on `now` when given), with this progress stored.
    void Player(const std::string& progress, const std::string& now = "") {
        // Three frames are enough for the tap at frame 1, and the run leaves a store behind. The
        // progress is written after the program has ended, so it cannot be overwritten by that
        // run. The method returns void because ASSERT_EQ leaves it with a bare return.
        ASSERT_EQ(Run("--frames 3" + (now.empty() ? "" : " --now " + now), "1 tap GDPRAccept\n"), 0) << output;
        if (!progress.empty())
            Loom::SqliteStore(Data() / "prefs.sqlite3").SetString("LevelPacks.Save", progress);
    }
    std::optional<std::string> Stored(const std::string& key) {
        // Opens the store anew for each call, so it sees what the latest run wrote. A key holding
        // an integer gives nothing here; such keys are read with FindInt.
        return Loom::SqliteStore(Data() / "prefs.sqlite3").FindString(key);
    }
    static std::map<std::string, nlohmann::json> Elements(const std::string& file) {
        return LoomTest::DumpElements(file);
    }
    // The first element whose path ends with `suffix`, or none.
    static const nlohmann::json* Find(const std::map<std::string, nlohmann::json>& elements,
                                      const std::string& suffix) {
        // The map is sorted, so "first" means first in path order. The size test comes before the
        // subtraction, which would wrap around for a path shorter than the suffix. The result
        // points into the caller's map: keep the map in a variable to read the element, and pass a
        // temporary only to compare the result with nullptr.
        for (const auto& [path, element] : elements)
            if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                return &element;
        return nullptr;
    }
    nlohmann::json Board(const std::string& file) const { return nlohmann::json::parse(Slurp(File(file)))["board"]; }

    fs::path dir;
    // What the latest run printed; tests also search it for log lines.
    std::string output;
};

TEST_F(Economy, TutorialsShowNoHintsButtonAndTheFirstGeneratedLevelSpendsTheFreeHint) {
    // With no progress stored the next start opens a tutorial.
    Player("");
    ASSERT_EQ(Run("--frames 30 --dump-ui 29:tutorial.json"), 0) << output;
    EXPECT_FALSE(Elements(File("tutorial.json")).contains(HINTS)) << "a tutorial shows its hint without the button";

    Loom::SqliteStore(Data() / "prefs.sqlite3").SetString("LevelPacks.Save", PAST_TUTORIALS);
    // One run, two pictures of it: frame 29 is the last before the tap at 30, and frame 69 is the
    // last of the run.
    ASSERT_EQ(Run("--frames 70 --dump-ui 29:before.json --dump-ui 69:after.json", "30 tap HintsButton\n"), 0) << output;
    const auto before = Elements(File("before.json"));
    ASSERT_TRUE(before.contains(HINTS)) << output;
    // The one hint a new player is given.
    EXPECT_EQ(before.at(std::string(HINTS) + "/HintsCount/Count").value("text", ""), "1");
    EXPECT_EQ(Board("before.json").value("hint", ""), "none");
    // The tap spends the hint: the arrow shows on the board and the badge goes.
    EXPECT_EQ(Board("after.json").value("hint", ""), "arrow");
    // At zero the badge is gone from the dump altogether, rather than showing "0".
    EXPECT_FALSE(Elements(File("after.json")).contains(std::string(HINTS) + "/HintsCount"));

    // The same level after a restart of the game: the balance stays spent.
    ASSERT_EQ(Run("--frames 40 --dump-ui 39:again.json"), 0) << output;
    EXPECT_FALSE(Elements(File("again.json")).contains(std::string(HINTS) + "/HintsCount"));
    // The search is on raw text and relies on the save being written without spaces; a missing key
    // becomes an empty string and fails the check.
    EXPECT_NE(Stored("Economy.Save").value_or("").find("\"hints\":0"), std::string::npos);
}

TEST_F(Economy, AnEmptyBalanceOpensTheNoHintsWindowAndAWatchedAdPaysOneHint) {
    Player(PAST_TUTORIALS);
    {
        Loom::SqliteStore store(Data() / "prefs.sqlite3");
        store.SetInt("Economy.IsNew", 0);
        // The balance is zero from the start, so the tap at frame 30 has nothing to spend.
        store.SetString("Economy.Save", R"({"hints":0,"skinItems":[],"activeSkin":"default"})");
    }
    // The taps and dumps interleave: the tap at 30 opens the window, frame 48 shows it, the tap at
    // 50 starts the ad, frame 75 shows the hint it paid, the tap at 80 spends that hint and frame
    // 109 shows its arrow. Moving one of these frames means checking its neighbours.
    const std::string script = "30 tap HintsButton\n"
                               "50 tap WatchAdButton\n"
                               "80 tap HintsButton\n";
    ASSERT_EQ(Run("--frames 110 --dump-ui 48:offer.json --dump-ui 75:paid.json --dump-ui 109:used.json", script), 0)
        << output;
    const auto offer = Elements(File("offer.json"));
    ASSERT_NE(Find(offer, "NoHintsWindow/WatchAdButton"), nullptr) << output;
    // A tap on an empty balance must not give the arrow away along with the offer.
    EXPECT_EQ(Board("offer.json").value("hint", ""), "none");
    EXPECT_NE(output.find("[Ads] Fake ad shown. Placement: Hints."), std::string::npos);
    const auto paid = Elements(File("paid.json"));
    EXPECT_EQ(Find(paid, "NoHintsWindow/WatchAdButton"), nullptr) << "the ad's end closes the window";
    EXPECT_EQ(paid.at(std::string(HINTS) + "/HintsCount/Count").value("text", ""), "1");
    EXPECT_EQ(Board("used.json").value("hint", ""), "arrow");
    // The ad's start and end were reported (they mute and bring back the music, and the end hides the overlay).
    EXPECT_NE(output.find("AdShow"), std::string::npos);
    EXPECT_NE(output.find("AdComplete"), std::string::npos);
}

TEST_F(Economy, TheNextDaysStartOffersTheBonusOnceAndAClockSetBackOffersNothing) {
    // The day of the consent is the day the bonus counts from, hence the fixed clock in this first
    // run too.
    Player(PAST_TUTORIALS, "2027-03-01T10:00");
    ASSERT_EQ(Run("--frames 40 --now 2027-03-01T18:00 --dump-ui 39:same.json"), 0) << output;
    EXPECT_EQ(Find(Elements(File("same.json")), "DailyBonusWindow/ClaimButton"), nullptr) << "not on the first day";

    // The window drops in half a second after start-up; its reward bursts in 0.8 s later.
    ASSERT_EQ(Run("--frames 130 --now 2027-03-02T09:00 --dump-ui 100:offer.json --dump-ui 129:claimed.json",
                  "102 tap ClaimButton\n"),
              0)
        << output;
    const auto offer = Elements(File("offer.json"));
    // An assertion that stops the test, because the next check reads through the pointer that Find
    // returns.
    ASSERT_NE(Find(offer, "DailyBonusWindow/ClaimButton"), nullptr) << output;
    EXPECT_EQ(Find(offer, "DailyBonusWindow/DayText")->value("text", ""), "1") << "the counter has stepped on";
    EXPECT_NE(Find(offer, "DailyBonusWindow/Reward/HintsReward/Amount"), nullptr);
    EXPECT_EQ(Find(Elements(File("claimed.json")), "DailyBonusWindow/ClaimButton"), nullptr);
    EXPECT_EQ(Stored("DailyBonus.ClaimedDay"), std::nullopt) << "an int, not a string";
    Loom::SqliteStore store(Data() / "prefs.sqlite3");
    EXPECT_EQ(store.FindInt("DailyBonus.ClaimedDay"), 1);
    // The new player's one hint and the one from the bonus make 2.
    EXPECT_NE(store.FindString("Economy.Save").value_or("").find("\"hints\":2"), std::string::npos);

    // First a later hour of the day already claimed, then a date before the consent itself;
    // neither may open the window.
    for (const char* now : {"2027-03-02T20:00", "2027-02-27T09:00"}) {
        ASSERT_EQ(Run(std::string("--frames 70 --now ") + now + " --dump-ui 69:again.json"), 0) << output;
        EXPECT_EQ(Find(Elements(File("again.json")), "DailyBonusWindow/ClaimButton"), nullptr) << now;
    }
    // Neither run moved the counter, the one with the clock set back included.
    EXPECT_EQ(Loom::SqliteStore(Data() / "prefs.sqlite3").FindInt("DailyBonus.ClaimedDay"), 1);
}

TEST_F(Economy, ASkinTakenInTheMarketplaceRestartsTheBoardInItsColours) {
    Player(PAST_TUTORIALS);
    const std::string script = "40 tap MarketplaceToggle\n"
                               "70 tap Skin ember\n"
                               "90 tap GameplayToggle\n";
    // The dump and the first screenshot share frame 38, so the cell positions in the one fit the
    // pixels of the other. The shop is dumped at 88, after the skin is tapped at 70 and before the
    // tap at 90 returns to the board, which is pictured at 129.
    ASSERT_EQ(Run("--frames 130 --dump-ui 38:board.json --screenshot 38:before.png --dump-ui 88:shop.json "
                  "--screenshot 129:after.png",
                  script),
              0)
        << output;
    const auto shop = Elements(File("shop.json"));
    const nlohmann::json* ember = Find(shop, "Skins/Skin ember/ActiveToggle");
    ASSERT_NE(ember, nullptr) << "owned now, so its toggle shows";
    EXPECT_EQ(ember->value("isOn", false), true);
    // Taking one skin leaves the others locked.
    EXPECT_NE(Find(shop, "Skins/Skin ocean/Locked"), nullptr);
    EXPECT_NE(Stored("Economy.Save").value_or("").find("\"activeSkin\":\"ember\""), std::string::npos);

    // A filled cell (a path's source) in the default scheme, then in ember's.
    const auto schemes =
        nlohmann::json::parse(Slurp(std::string(LOOM_SOURCE_DIR) + "/content/skins/colorschemes.json"))["colorConfigs"];
    // Colour values on the board count from 1 and the scheme's array from 0, so value 1 reads
    // entry 0. An unknown scheme gives an empty string, which equals no pixel's text.
    auto schemeColour = [&](const std::string& name, int value) {
        for (const auto& scheme : schemes)
            if (scheme["name"] == name)
                return scheme["tileDedicatedColors"][value - 1].get<std::string>();
        return std::string();
    };
    nlohmann::json source;
    const nlohmann::json board = Board("board.json");
    // The loop runs to its end, so the last source listed is the one sampled; with no source the
    // value stays null and the assertion below stops the test.
    for (const auto& cell : board["cells"])
        if (cell["kind"] == "Source")
            source = cell;
    ASSERT_FALSE(source.is_null());
    const auto& r = source["rect"];
    // The rectangle is left, top, width, height, and the centre lies half a size further: 100,
    // 200, 40, 40 would give (120, 220).
    const float x = r[0].get<float>() + r[2].get<float>() * 0.5f, y = r[1].get<float>() + r[3].get<float>() * 0.5f;
    const int value = source["color"].get<int>();
    auto hex = [](Loom::Color c) {
        // Room for "#", six digits and the closing zero. The digits are upper case, as the scheme
        // file must write them for the texts to match.
        char text[8];
        std::snprintf(text, sizeof text, "#%02X%02X%02X", Loom::Color::ToByte(c.r), Loom::Color::ToByte(c.g),
                      Loom::Color::ToByte(c.b));
        return std::string(text);
    };
    const std::string before = hex(LoomTest::Png(File("before.png")).At(x, y));
    // The same point is read in both pictures, so the board must come back with its cells in the
    // same places; only the colour may differ.
    const std::string after = hex(LoomTest::Png(File("after.png")).At(x, y));
    EXPECT_EQ(before, schemeColour("default", value));
    EXPECT_EQ(after, schemeColour("ember", value));
}

TEST_F(Economy, TwoInstallsSharingASyncFolderEndWithTheUnionOfTheirProgressAndADamagedCopyChangesNothing) {
    const fs::path sync = dir / "sync";
    const std::string syncArg = "--frames 20 --sync-dir '" + sync.string() + "'";
    // Two installs: each accepted the consent and has progress and skins of its own.
    const auto install = [&](const fs::path& folder, const std::string& progress, const std::string& economy) {
        fs::create_directories(folder);
        // The consent run comes first because it makes the data folder and the store; the values
        // written afterwards replace whatever that run saved.
        ASSERT_EQ(RunIn(folder, "--frames 3", "1 tap GDPRAccept\n"), 0) << output;
        Loom::SqliteStore store(folder / "data" / "prefs.sqlite3");
        store.SetString("LevelPacks.Save", progress);
        store.SetString("Economy.Save", economy);
    };
    const fs::path a = dir / "a", b = dir / "b";
    install(a, R"({"packs":[{"levels":[{"stars":1},{"stars":0},{"stars":1}]}]})",
            R"({"hints":4,"skinItems":["forest"],"activeSkin":"forest"})");
    install(b, R"({"packs":[{"levels":[{"stars":0},{"stars":1},{"stars":0},{"stars":1}]}]})",
            R"({"hints":1,"skinItems":["ocean"],"activeSkin":"ocean"})");

    // A damaged copy in the folder: merged in no part and left as it is.
    fs::create_directories(sync);
    // The text breaks off after "savedAt", so it is not valid JSON although its beginning looks
    // like a real save.
    std::ofstream(sync / "Game.save") << R"({"format":"loom-save","version":1,"savedAt":)";
    ASSERT_EQ(RunIn(a, syncArg), 0) << output;
    EXPECT_NE(output.find("the file is left as it is"), std::string::npos) << output;
    EXPECT_EQ(Slurp(sync / "Game.save"), R"({"format":"loom-save","version":1,"savedAt":)");
    // The install's own progress has come through the failed merge unchanged.
    EXPECT_EQ(Loom::SqliteStore(a / "data" / "prefs.sqlite3").FindString("LevelPacks.Save"),
              R"({"packs":[{"levels":[{"stars":1},{"stars":0},{"stars":1}]}]})");
    // Without the damaged copy the exchange below starts from an empty folder.
    fs::remove(sync / "Game.save");

    // The order carries the data round: a leaves its save in the folder, b merges it with its own,
    // and a on its second turn takes over what b added.
    for (const fs::path* folder : {&a, &b, &a})
        ASSERT_EQ(RunIn(*folder, syncArg), 0) << output;
    for (const fs::path* folder : {&a, &b}) {
        SCOPED_TRACE(folder->string());
        if (folder == &b)
            ASSERT_EQ(RunIn(b, syncArg), 0) << output; // b takes what a merged last
        Loom::SqliteStore store(*folder / "data" / "prefs.sqlite3");
        // A level keeps its star from whichever install has it: 1,0,1 and 0,1,0,1 give 1,1,1,1,
        // where the fourth level is known to b alone.
        EXPECT_EQ(store.FindString("LevelPacks.Save"),
                  R"({"packs":[{"levels":[{"stars":1},{"stars":1},{"stars":1},{"stars":1}]}]})");
        const auto economy = nlohmann::json::parse(store.FindString("Economy.Save").value_or("{}"));
        // The larger of 4 and 1, not their sum: adding would pay the hints out again with each
        // exchange.
        EXPECT_EQ(economy["hints"], 4);
        // Both "forest" and "ocean", each owned by one install before.
        EXPECT_EQ(economy["skinItems"].size(), 2u) << economy.dump();
    }
}

} // namespace
