// Drawing on the board by real drags, headless: the cells come from the board the interface dump
// lists, the script presses, moves and releases at their centres, and a later dump shows where the
// paths and tips ended. The tutorial "three-colors" has a source with four plain cells in a row
// beside it (its tip 1 at (0, 3), the row (1..4, 3)).
#include "tests/support/BoardDump.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/UiDump.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;
using LoomTest::BoardDump;
using LoomTest::ReadBoard;

namespace {

// The first frame the script touches the board: the scene has loaded and the board is built.
constexpr int START = 40;

class BoardInput : public ::testing::Test {
protected:
    void SetUp() override {
        dir = LoomTest::FreshTestFolder("loom-board");
        level = "0:" + std::to_string(PackIndexOf("three-colors"));
        ASSERT_EQ(Run(START, "", "start.json"), 0) << output;
        board = ReadBoard(File("start.json"));
    }
    void TearDown() override { LoomTest::RemoveTestFolder(dir); }

    // Where the record of that name sits in pack 0.
    static int PackIndexOf(const std::string& name) {
        const auto packs =
            nlohmann::json::parse(LoomTest::Slurp(std::string(LOOM_SOURCE_DIR) + "/content/levels/levelpacks.json"));
        const auto& levels = packs["levelPacks"][0]["levels"];
        for (std::size_t i = 0; i < levels.size(); ++i)
            if (levels[i].value("name", "") == name)
                return static_cast<int>(i);
        throw std::runtime_error("pack 0 has no record " + name);
    }
    // Runs the level to `frames` frames with the script; the last frame is dumped to `dump`.
    int Run(int frames, const std::string& script, const std::string& dump) {
        return LoomTest::RunProgram(dir, LOOM_BINARY, LOOM_SOURCE_DIR, "SDL_VIDEODRIVER=dummy",
                                    "--headless --scene Gameplay --level " + level + " --frames " +
                                        std::to_string(frames) + " --dump-ui " + std::to_string(frames - 1) + ":" +
                                        dump,
                                    script, output);
    }
    std::string File(const std::string& name) const { return (dir / name).string(); }
    std::string At(int frame, const char* what, int x, int y) const {
        return std::to_string(frame) + " " + what + " " + board.At(x, y).Centre() + "\n";
    }
    // The cells of colour `color` a path stands in.
    static std::vector<std::string> Filled(const BoardDump& dump, int color) {
        std::vector<std::string> names;
        for (const auto& [at, cell] : dump.cells)
            if (cell.filled && cell.color == color)
                names.push_back(cell.name);
        return names;
    }

    fs::path dir;
    std::string level;
    std::string output;
    BoardDump board;
};

} // namespace

// A swipe from the source over four cells, released on the fourth, at one and at three frames a
// cell, released in the frame of the last move and a frame after it: the path ends on the fourth.
TEST_F(BoardInput, AFastSwipeEndsWhereTheFingerIs) {
    ASSERT_EQ(board.At(0, 3).kind, "Source");
    const int color = board.At(0, 3).color;
    for (const int framesPerCell : {1, 3})
        for (const int releaseAfter : {0, 1}) {
            SCOPED_TRACE("frames a cell " + std::to_string(framesPerCell) + ", release after " +
                         std::to_string(releaseAfter));
            std::string script = At(START, "down", 0, 3);
            int frame = START;
            for (int x = 1; x <= 4; ++x)
                script += At(frame += framesPerCell, "move", x, 3);
            script += At(frame + releaseAfter, "up", 4, 3);
            ASSERT_EQ(Run(frame + 10, script, "end.json"), 0) << output;
            const BoardDump end = ReadBoard(File("end.json"));
            EXPECT_EQ(end.tipCells.at("Tip 1"), "Cell 4,3");
            EXPECT_EQ(Filled(end, color),
                      (std::vector<std::string>{"Cell 0,3", "Cell 1,3", "Cell 2,3", "Cell 3,3", "Cell 4,3"}));
        }
}

// A press and a hold: the finger jumps three cells and stays there; the tip goes on to it.
TEST_F(BoardInput, AHeldFingerIsFollowedCellByCell) {
    const int color = board.At(0, 3).color;
    const std::string script = At(START, "down", 0, 3) + At(START + 1, "move", 3, 3);
    ASSERT_EQ(Run(START + 8, script, "held.json"), 0) << output;
    const BoardDump held = ReadBoard(File("held.json"));
    EXPECT_EQ(held.tipCells.at("Tip 1"), "Cell 3,3");
    EXPECT_EQ(Filled(held, color), (std::vector<std::string>{"Cell 0,3", "Cell 1,3", "Cell 2,3", "Cell 3,3"}));
}

// A path drawn to (4, 3); a press on its middle cell cuts it there and the same finger draws on
// downwards; a press on its source clears it and the same finger draws it anew.
TEST_F(BoardInput, APressOnAPathCutsItAndTheDragDrawsOnFromThere) {
    const int color = board.At(0, 3).color;
    std::string drawn = At(START, "down", 0, 3);
    for (int x = 1; x <= 4; ++x)
        drawn += At(START + 3 * x, "move", x, 3);
    drawn += At(START + 14, "up", 4, 3);
    const int press = START + 24;

    const std::string cut = drawn + At(press, "down", 2, 3) + At(press + 4, "move", 2, 2) +
                            At(press + 8, "move", 2, 1) + At(press + 10, "up", 2, 1);
    ASSERT_EQ(Run(press + 20, cut, "cut.json"), 0) << output;
    const BoardDump afterCut = ReadBoard(File("cut.json"));
    EXPECT_EQ(afterCut.tipCells.at("Tip 1"), "Cell 2,1");
    EXPECT_EQ(Filled(afterCut, color),
              (std::vector<std::string>{"Cell 0,3", "Cell 1,3", "Cell 2,1", "Cell 2,2", "Cell 2,3"}));

    const std::string anew = drawn + At(press, "down", 0, 3) + At(press + 4, "move", 0, 2) +
                             At(press + 8, "move", 0, 1) + At(press + 10, "up", 0, 1);
    ASSERT_EQ(Run(press + 20, anew, "anew.json"), 0) << output;
    const BoardDump redrawn = ReadBoard(File("anew.json"));
    EXPECT_EQ(redrawn.tipCells.at("Tip 1"), "Cell 0,1");
    EXPECT_EQ(Filled(redrawn, color), (std::vector<std::string>{"Cell 0,1", "Cell 0,2", "Cell 0,3"}));
}

// A press on a destination no path has reached pulses its source, and only that one; a step into
// another colour's cell is refused and shakes that cell.
TEST_F(BoardInput, ADestinationPointsAtItsSourceAndARefusedStepShakes) {
    const LoomTest::BoardCell* destination = nullptr;
    for (const auto& [at, cell] : board.cells)
        if (cell.kind == "Destination" && cell.color == board.At(0, 3).color)
            destination = &cell;
    ASSERT_NE(destination, nullptr);
    const std::string press = std::to_string(START) + " down " + destination->Centre() + "\n" +
                              std::to_string(START + 1) + " up " + destination->Centre() + "\n";
    ASSERT_EQ(Run(START + 6, press, "pulse.json"), 0) << output;
    const BoardDump pulsed = ReadBoard(File("pulse.json"));
    std::vector<std::string> pulsing;
    for (const auto& [at, cell] : pulsed.cells)
        if (cell.pulsing)
            pulsing.push_back(cell.name);
    EXPECT_EQ(pulsing, std::vector<std::string>{"Cell 0,3"});

    // (0, 4) above the source is the source of colour 1.
    ASSERT_EQ(board.At(0, 4).kind, "Source");
    const std::string blocked = At(START, "down", 0, 3) + At(START + 2, "move", 0, 4);
    ASSERT_EQ(Run(START + 6, blocked, "blocked.json"), 0) << output;
    const BoardDump refused = ReadBoard(File("blocked.json"));
    EXPECT_TRUE(refused.At(0, 4).shaking);
    EXPECT_EQ(refused.tipCells.at("Tip 1"), "Cell 0,3");
    EXPECT_EQ(Filled(refused, board.At(0, 3).color), std::vector<std::string>{"Cell 0,3"});
}

namespace {

// The English text of a key in the shipped table.
std::string EnglishText(const std::string& key) {
    std::istringstream lines(LoomTest::Slurp(std::string(LOOM_SOURCE_DIR) + "/content/localization/en.csv"));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + ",", 0) == 0)
            return line.substr(key.size() + 1);
    return "";
}

bool Intersect(const nlohmann::json& a, const LoomTest::BoardCell& b) {
    const float ax = a[0], ay = a[1], aw = a[2], ah = a[3];
    return ax < b.left + b.width && b.left < ax + aw && ay < b.top + b.height && b.top < ay + ah;
}

} // namespace

// Every tutorial and the first level of each kind of cell says in one line what to do, in the
// head-up display and clear of the board; a generated level says nothing. The star's level comes
// before the first level that has stars.
TEST(Teaching, TheLevelsThatTeachShowTheirCaption) {
    const auto dir = LoomTest::FreshTestFolder("loom-teach");
    std::string output;
    const auto run = [&](const std::string& args, const std::string& script = "") {
        return LoomTest::RunProgram(dir, LOOM_BINARY, LOOM_SOURCE_DIR, "SDL_VIDEODRIVER=dummy", "--headless " + args,
                                    script, output);
    };
    ASSERT_EQ(run("--frames 3", "1 tap GDPRAccept\n"), 0) << output;
    const auto packs =
        nlohmann::json::parse(LoomTest::Slurp(std::string(LOOM_SOURCE_DIR) + "/content/levels/levelpacks.json"));
    const std::map<std::string, std::string> captioned = {
        {"first-drag", "IDS_CAPTION_FIRST_DRAG"},         {"first-undo", "IDS_CAPTION_FIRST_UNDO"},
        {"first-cut", "IDS_CAPTION_FIRST_CUT"},           {"three-colors", "IDS_CAPTION_THREE_COLORS"},
        {"first-star", "IDS_CAPTION_FIRST_STAR"},         {"first-forced", "IDS_CAPTION_FIRST_FORCED"},
        {"first-crossing", "IDS_CAPTION_FIRST_CROSSING"}, {"first-teleport", "IDS_CAPTION_FIRST_TELEPORT"},
        {"first-warp", "IDS_CAPTION_FIRST_WARP"}};
    std::map<std::string, std::string> levels;
    int firstStarred = -1, starTutorial = -1;
    for (std::size_t p = 0; p < packs["levelPacks"].size(); ++p) {
        const auto& entries = packs["levelPacks"][p]["levels"];
        for (std::size_t l = 0; l < entries.size(); ++l) {
            const int order = static_cast<int>(p * 1000 + l);
            if (entries[l].value("stars", 0) > 0 && firstStarred < 0)
                firstStarred = order;
            const std::string name = entries[l].value("name", "");
            if (name == "first-star")
                starTutorial = order;
            if (captioned.contains(name))
                levels[name] = std::to_string(p) + ":" + std::to_string(l);
        }
    }
    EXPECT_EQ(starTutorial, firstStarred) << "the first level with a star is the star's own level";
    ASSERT_EQ(levels.size(), captioned.size());
    levels["a generated level"] = "0:6";
    for (const auto& [name, level] : levels) {
        SCOPED_TRACE(name + " at " + level);
        ASSERT_EQ(run("--level " + level + " --frames 50 --dump-ui 49:teach.json"), 0) << output;
        const auto elements = LoomTest::DumpElements((dir / "teach.json").string());
        const auto line = elements.find("UI/Tabs/GameplayTab/HUD/Caption/Line");
        if (!captioned.contains(name)) {
            EXPECT_TRUE(line == elements.end() || !line->second["visible"].get<bool>());
            continue;
        }
        ASSERT_NE(line, elements.end());
        const std::string english = EnglishText(captioned.at(name));
        ASSERT_FALSE(english.empty());
        EXPECT_EQ(line->second["text"], english);
        const LoomTest::BoardDump board = LoomTest::ReadBoard((dir / "teach.json").string());
        for (const auto& [at, cell] : board.cells)
            EXPECT_FALSE(Intersect(line->second["rect"], cell)) << cell.name;
    }
    LoomTest::RemoveTestFolder(dir);
}
