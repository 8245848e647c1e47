// The road of a level as a player meets it, headless with a fresh data folder: the win's "GameEnd"
// analytics event, the result window that offers a star level the win opened, autoplay going on
// through it with the ordinary next level, and the head-up display's star row.
#include "engine/store/SqliteStore.h"
#include "tests/support/BoardDump.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/UiDump.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;
using LoomTest::Slurp;

namespace {

constexpr const char* HUD = "UI/Tabs/GameplayTab/HUD/";
// A power of two: game time adds up exactly, so the reported seconds are exact too.
constexpr double STEP = 0.015625;

class GameplayFlow : public ::testing::Test {
protected:
    void SetUp() override { dir = LoomTest::FreshTestFolder("loom-flow"); }
    void TearDown() override { LoomTest::RemoveTestFolder(dir); }

    int Run(const std::string& args, const std::string& script = "") {
        return LoomTest::RunProgram(dir, LOOM_BINARY, LOOM_SOURCE_DIR, "SDL_VIDEODRIVER=dummy", "--headless " + args,
                                    script, output);
    }
    std::string File(const std::string& name) const { return (dir / name).string(); }
    // A player who accepted the consent, with this progress stored.
    void Player(const std::string& progress) {
        ASSERT_EQ(Run("--frames 3", "1 tap GDPRAccept\n"), 0) << output;
        Loom::SqliteStore store(dir / "data" / "prefs.sqlite3");
        store.SetString("LevelPacks.Save", progress);
    }
    // The frame of the first log line "<prefix><number>" after `from`, or -1.
    int FrameAfter(const std::string& prefix, std::size_t from = 0) const {
        const std::size_t at = output.find(prefix, from);
        return at == std::string::npos ? -1 : std::stoi(output.substr(at + prefix.size()));
    }
    std::vector<nlohmann::ordered_json> Events(const std::string& name) const {
        std::istringstream lines(Slurp(dir / "data" / "analytics.jsonl"));
        std::vector<nlohmann::ordered_json> events;
        for (std::string line; std::getline(lines, line);)
            if (auto event = nlohmann::ordered_json::parse(line); event["event"] == name)
                events.push_back(event);
        return events;
    }

    fs::path dir;
    std::string output;
};

// Progress of the first pack: its first `levels` levels completed with their configured stars.
// Returns the record and the stars it holds.
std::pair<std::string, int> FirstPackProgress(int levels) {
    const auto packs = nlohmann::json::parse(Slurp(std::string(LOOM_SOURCE_DIR) + "/content/levels/levelpacks.json"));
    nlohmann::json record = {{"packs", {{{"levels", nlohmann::json::array()}}}}};
    int stars = 0;
    for (int l = 0; l < levels; ++l) {
        const int worth = packs["levelPacks"][0]["levels"][l].value("stars", 0);
        record["packs"][0]["levels"].push_back({{"stars", worth}});
        stars += worth;
    }
    return {record.dump(), stars};
}

} // namespace

// Stars collected one short of the first star level; autoplay wins the next level with its star.
TEST_F(GameplayFlow, AWinThatOpensAStarLevelIsLoggedAndAutoplayGoesOnWithTheNextLevel) {
    const auto packs = nlohmann::json::parse(Slurp(std::string(LOOM_SOURCE_DIR) + "/content/levels/levelpacks.json"));
    const int needed = packs["starPack"]["starsToUnlock"][0];
    // The shortest run of completed levels after which the level in play closes the gap.
    int done = 0;
    std::pair<std::string, int> progress;
    for (;; ++done) {
        progress = FirstPackProgress(done);
        if (progress.second + packs["levelPacks"][0]["levels"][done].value("stars", 0) >= needed)
            break;
    }
    ASSERT_LT(progress.second, needed);
    Player(progress.first);
    std::string dumps;
    for (int frame = 100; frame <= 400; frame += 20)
        dumps += " --dump-ui " + std::to_string(frame) + ":d" + std::to_string(frame) + ".json";
    ASSERT_EQ(Run("--autoplay --fixed-dt 0.015625 --frames 720" + dumps), 0) << output;

    const std::string level = "(0, " + std::to_string(done) + ")";
    const int loaded = FrameAfter("[Gameplay] Level " + level + " loaded at frame ");
    const int won = FrameAfter("[Gameplay] Level won: 1/1 stars at frame ");
    ASSERT_GT(loaded, 0) << output;
    ASSERT_GT(won, loaded) << "the level's star is collected: " << output;

    // The event as the built-in service stores it: the win record, the skin and the game seconds.
    const auto ends = Events("GameEnd");
    ASSERT_FALSE(ends.empty());
    const nlohmann::ordered_json& end = ends[0]["parameters"];
    std::vector<std::string> names;
    for (const auto& [name, value] : end.items())
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"version", "date", "packID", "levelID", "totalStars", "stars", "skin",
                                               "time"}));
    EXPECT_EQ(end["packID"], 0);
    EXPECT_EQ(end["levelID"], done);
    EXPECT_EQ(end["totalStars"], 1);
    EXPECT_EQ(end["stars"], 1);
    EXPECT_EQ(end["skin"], "default");
    EXPECT_EQ(end["time"].get<double>(), (won - loaded) * STEP) << "frames " << loaded << " to " << won;

    // The result window offered the star level beside the next level...
    bool offered = false;
    for (int frame = 100; frame <= 400; frame += 20) {
        const auto shown = LoomTest::DumpElements(File("d" + std::to_string(frame) + ".json"));
        offered =
            offered || (frame > won && shown.contains("UI/WindowLayer/ResultWindow/StarModule/PlayStarLevelButton") &&
                        shown.contains("UI/WindowLayer/ResultWindow/ContinueVariant/NextButton") &&
                        !shown.contains("UI/WindowLayer/ResultWindow/StarModule/StarLevelProgress/Caption"));
    }
    EXPECT_TRUE(offered) << "the win opened the first star level: its button in place of the bar and its caption";
    // ...and autoplay went on with the ordinary next level, not the star level.
    const std::string next = "(0, " + std::to_string(done + 1) + ")";
    EXPECT_GT(FrameAfter("[Gameplay] Level " + next + " loaded at frame "), won) << output;
    EXPECT_EQ(output.find("[Gameplay] Level (666,"), std::string::npos) << output;
    // The next start came from the result window's next-level button.
    const std::size_t start = output.find("Logging analytics event: GameStart", output.find("Level won"));
    ASSERT_NE(start, std::string::npos) << output;
    const std::string event = output.substr(start, output.find("\n\n", start) - start);
    EXPECT_NE(event.find("source=ResultContinue\npackID=0\nlevelID=" + std::to_string(done + 1) + "\n"),
              std::string::npos)
        << event;
}

// The star row lays out only the symbols a level shows: one, two or three, centred under the name.
TEST_F(GameplayFlow, TheHeadUpDisplaysStarRowCentresTheStarsOfTheLevel) {
    const auto packs = nlohmann::json::parse(Slurp(std::string(LOOM_SOURCE_DIR) + "/content/levels/levelpacks.json"));
    Player(FirstPackProgress(4).first);
    for (int wanted = 1; wanted <= 3; ++wanted) {
        // The first level of any pack that promises this many stars.
        std::string level;
        for (std::size_t p = 0; p < packs["levelPacks"].size() && level.empty(); ++p)
            for (std::size_t l = 0; l < packs["levelPacks"][p]["levels"].size() && level.empty(); ++l)
                if (packs["levelPacks"][p]["levels"][l].value("stars", 0) == wanted)
                    level = std::to_string(p) + ":" + std::to_string(l);
        ASSERT_FALSE(level.empty()) << "no level with " << wanted << " stars";
        ASSERT_EQ(Run("--frames 40 --level " + level + " --dump-ui 39:hud.json"), 0) << output;
        const auto shown = LoomTest::DumpElements(File("hud.json"));
        const auto rect = [&](const std::string& path) { return shown.at(std::string(HUD) + path)["rect"]; };
        const auto name = rect("LevelNumber");
        const double centre = name[0].get<double>() + name[2].get<double>() / 2.0;
        double left = 1e9, right = -1e9;
        int symbols = 0;
        for (int i = 1; i <= 3; ++i) {
            const std::string star = "Stars/Star" + std::to_string(i);
            if (!shown.contains(std::string(HUD) + star))
                continue;
            ++symbols;
            left = std::min(left, rect(star)[0].get<double>());
            right = std::max(right, rect(star)[0].get<double>() + rect(star)[2].get<double>());
        }
        EXPECT_EQ(symbols, wanted) << level;
        EXPECT_NEAR((left + right) / 2.0, centre, 1.0) << level << " with " << wanted << " stars";
    }
}

// The tallest boards (12 x 15) keep clear of the head-up display: no cell is drawn beside or under
// the star row, nor beside the restart button.
TEST_F(GameplayFlow, ATallBoardLeavesTheStarRowAndTheButtonsClear) {
    Player(FirstPackProgress(4).first);
    ASSERT_EQ(Run("--frames 40 --level 7:70 --dump-ui 39:hud.json --screenshot 39:board.png"), 0) << output;
    const auto shown = LoomTest::DumpElements(File("hud.json"));
    const LoomTest::Png png(File("board.png"));
    const Loom::Color background = png.At(5, 5);
    // Pixels in the rows of that element, left and right of it, that are not the backdrop.
    const auto litBeside = [&](const std::string& path) {
        const auto& r = shown.at(std::string(HUD) + path)["rect"];
        const float x = r[0].get<float>(), y = r[1].get<float>(), w = r[2].get<float>(), h = r[3].get<float>();
        int lit = 0;
        for (float py = y; py < y + h; py += 4.0f)
            for (float px = 2.0f; px < 538.0f; px += 4.0f) {
                if (px >= x && px < x + w)
                    continue;
                const Loom::Color c = png.At(px, py);
                lit +=
                    std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) > 0.1f;
            }
        return lit;
    };
    EXPECT_LT(litBeside("Stars"), 5) << "cells beside the stars";
    EXPECT_LT(litBeside("GameplayButtons"), 5) << "cells beside the restart and hints buttons";
}

// A level the packs have no entry for plays as a generated board: its win is logged, not stored,
// and autoplay goes on from the result window with the player's current level of the packs.
TEST_F(GameplayFlow, AWinOfALevelOutsideThePacksIsNotStoredAndPlayGoesOnAtTheCurrentLevel) {
    const auto packs = nlohmann::json::parse(Slurp(std::string(LOOM_SOURCE_DIR) + "/content/levels/levelpacks.json"));
    Player(FirstPackProgress(5).first);
    const std::string pastStars = std::to_string(packs["starPack"]["levels"].size());
    for (const auto& [arg, level] : std::vector<std::pair<std::string, std::string>>{
             {"0:999", "(0, 999)"}, {"666:" + pastStars, "(666, " + pastStars + ")"}}) {
        // The first pack's levels completed so far (autoplay goes on winning after the first win).
        const auto stored = [&] {
            Loom::SqliteStore store(dir / "data" / "prefs.sqlite3");
            return std::pair{nlohmann::json::parse(store.GetString("LevelPacks.Save", "{}")),
                             nlohmann::json::parse(store.GetString("StarPack.Save", "{}"))};
        };
        const std::size_t completed = stored().first["packs"][0]["levels"].size();
        ASSERT_EQ(Run("--autoplay --fixed-dt 0.015625 --frames 700 --level " + arg), 0) << arg << ": " << output;
        const std::size_t win = output.find("[Gameplay] Level won: ");
        ASSERT_NE(win, std::string::npos) << arg << ": " << output;
        const int won = FrameAfter(" at frame ", win);
        EXPECT_LT(output.find("[Gameplay] Level " + level + " is not in the level packs: its win is not stored"),
                  output.find("[Gameplay] Level won: ", win + 1))
            << "said at the first win: " << output;
        const std::string current = "(0, " + std::to_string(completed) + ")";
        EXPECT_GT(FrameAfter("[Gameplay] Level " + current + " loaded at frame "), won) << arg << ": " << output;
        // Stored, the win would have lengthened its pack's record up to its level.
        const auto [packsRecord, starRecord] = stored();
        EXPECT_EQ(packsRecord["packs"].size(), 1u) << arg;
        EXPECT_LT(packsRecord["packs"][0]["levels"].size(), 100u) << arg;
        EXPECT_EQ(starRecord.value("levels", nlohmann::json::array()), nlohmann::json::array()) << arg;
    }
}

namespace {

// The visible texts of a dump: name path and screen rectangle.
std::vector<std::pair<std::string, std::array<float, 4>>> VisibleTexts(const std::string& file) {
    std::vector<std::pair<std::string, std::array<float, 4>>> texts;
    for (const auto& [path, element] : LoomTest::DumpElements(file))
        if (element.value("visible", false) && !element.value("text", "").empty())
            texts.push_back({path, {element["rect"][0], element["rect"][1], element["rect"][2], element["rect"][3]}});
    return texts;
}

} // namespace

// A level change frame by frame, from the win through the result window to the next level: no two
// visible texts ever lie on each other ("Tap to continue" goes once the window shows, the window
// leaves straight down before the next board comes, no loading indicator over it), a board is
// shown in every frame, and from the press on "Next level" the display names the coming level.
TEST_F(GameplayFlow, TheLevelChangeKeepsEveryTextClearFrameByFrame) {
    Player(FirstPackProgress(6).first);
    constexpr int FIRST = 100, LAST = 340;
    std::string dumps;
    for (int frame = FIRST; frame <= LAST; ++frame)
        dumps += " --dump-ui " + std::to_string(frame) + ":f" + std::to_string(frame) + ".json";
    ASSERT_EQ(Run("--autoplay --frames " + std::to_string(LAST + 1) + dumps), 0) << output;
    ASSERT_NE(output.find("[Gameplay] Level (0, 7) loaded"), std::string::npos) << output;

    const std::string window = "UI/WindowLayer/ResultWindow/LevelName";
    bool windowSeen = false, comingNamed = false;
    float lastWindowY = -1e9f;
    for (int frame = FIRST; frame <= LAST; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const std::string file = File("f" + std::to_string(frame) + ".json");
        EXPECT_FALSE(LoomTest::ReadBoard(file).cells.empty());
        const auto texts = VisibleTexts(file);
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const auto& a = texts[i].second;
                const auto& b = texts[j].second;
                EXPECT_FALSE(a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3])
                    << texts[i].first << " and " << texts[j].first;
            }
        const auto shown = LoomTest::DumpElements(file);
        const auto name = shown.find(std::string(HUD) + "LevelNumber");
        const auto result = shown.find(window);
        if (result != shown.end() && result->second["visible"].get<bool>()) {
            windowSeen = true;
            EXPECT_FALSE(shown.contains(std::string(HUD) + "TouchAnywhere/Hint") &&
                         shown.at(std::string(HUD) + "TouchAnywhere/Hint")["visible"].get<bool>());
            // Once "Next level" is pressed the window only falls.
            if (comingNamed) {
                EXPECT_GE(result->second["rect"][1].get<float>(), lastWindowY);
                lastWindowY = result->second["rect"][1].get<float>();
            }
        }
        if (name != shown.end() && name->second.value("text", "") == "1-8")
            comingNamed = true;
    }
    EXPECT_TRUE(windowSeen);
    EXPECT_TRUE(comingNamed);
}

// The win that finishes pack 0 says what it opened in its result window; the win of the level
// before it says "Well done!".
TEST_F(GameplayFlow, FinishingAPackSaysWhatItOpened) {
    const auto packs = nlohmann::json::parse(Slurp(std::string(LOOM_SOURCE_DIR) + "/content/levels/levelpacks.json"));
    const int last = static_cast<int>(packs["levelPacks"][0]["levels"].size()) - 1;
    const std::string done = "UI/WindowLayer/ResultWindow/WellDone";
    constexpr int FRAMES = 600, EVERY = 5;
    Player(FirstPackProgress(last).first);
    for (const auto& [level, says] : {std::pair{last, "Pack II unlocked!"}, std::pair{last - 1, "Well done!"}}) {
        SCOPED_TRACE("level 1-" + std::to_string(level + 1));
        Loom::SqliteStore(dir / "data" / "prefs.sqlite3").SetString("LevelPacks.Save", FirstPackProgress(last).first);
        std::string dumps;
        for (int frame = EVERY; frame < FRAMES; frame += EVERY)
            dumps += " --dump-ui " + std::to_string(frame) + ":w" + std::to_string(frame) + ".json";
        ASSERT_EQ(Run("--level 0:" + std::to_string(level) + " --autoplay --fixed-dt 0.05 --frames " +
                      std::to_string(FRAMES) + dumps),
                  0)
            << output;
        std::string shown;
        for (int frame = EVERY; frame < FRAMES && shown.empty(); frame += EVERY) {
            const auto elements = LoomTest::DumpElements(File("w" + std::to_string(frame) + ".json"));
            if (const auto found = elements.find(done); found != elements.end() && found->second["visible"].get<bool>())
                shown = found->second.value("text", "");
        }
        EXPECT_EQ(shown, says);
    }
}
