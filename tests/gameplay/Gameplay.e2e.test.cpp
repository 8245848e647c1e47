// Plays boards with the real loom program, headless, and checks the win line and the picture.
#include "core/LevelRecordJson.h"
#include "engine/base/Color.h"
#include "tests/support/ProgramRun.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;
using Loom::Color;
using LoomTest::Png;
using LoomTest::Slurp;

namespace {

// The gameplay camera shows 11.2 world units of height on the 960-pixel screen; cells are one unit.
constexpr float kPixelsPerCell = 960.0f / 11.2f;

float Difference(Color a, Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

struct Board {
    SerializedLevelModel record;
    Loomkit::Utils::Math::Point2D size, shift;

    explicit Board(const std::string& sample)
        : record(LevelRecordJson::ReadFile(std::string(LOOM_SOURCE_DIR) + "/content/levels/samples/" + sample + ".json")
                     .level) {
        int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
        for (const auto& tile : record.serializedTiles) {
            minX = std::min(minX, tile.position.x), minY = std::min(minY, tile.position.y);
            maxX = std::max(maxX, tile.position.x), maxY = std::max(maxY, tile.position.y);
        }
        size = {maxX - minX + 1, maxY - minY + 1};
        shift = {minX, minY};
    }
    // The screen pixel at the centre of a cell (the board is centred on the 540 x 960 screen).
    std::pair<float, float> Pixel(Loomkit::Utils::Math::Point2D cell) const {
        const float x = cell.x - shift.x - size.x * 0.5f + 0.5f;
        const float y = cell.y - shift.y - size.y * 0.5f + 0.5f;
        return {270.0f + x * kPixelsPerCell, 480.0f - y * kPixelsPerCell};
    }
    const SerializedTileModel& Tile(int id) const {
        for (const auto& tile : record.serializedTiles)
            if (tile.id == id)
                return tile;
        throw std::out_of_range("no tile " + std::to_string(id));
    }
    // The cells each tip's stored solution covers, crossings left out (two colours share them).
    std::map<int, std::vector<Loomkit::Utils::Math::Point2D>> Paths() const {
        std::map<int, std::vector<Loomkit::Utils::Math::Point2D>> paths;
        for (const auto& hint : record.serializedHints)
            for (int id : {hint.sourceID, hint.destinationID, hint.secondaryDestinationID})
                if (id >= 0 && Tile(id).tileType != TileType::Multilayer)
                    paths[hint.tipID].push_back(Tile(id).position);
        return paths;
    }
};

class GameplayProgram : public ::testing::Test {
protected:
    void SetUp() override { dir = LoomTest::FreshTestFolder("loom-gameplay-e2e"); }
    void TearDown() override { LoomTest::RemoveTestFolder(dir); }

    // Runs loom headless on the Gameplay scene with a fresh data folder; returns the exit code and
    // keeps the output. HOME points into the test folder, so a run that ignored --data-dir would
    // show up there instead of in the user's own saved data.
    int Run(const std::string& args) { return RunWith("SDL_VIDEODRIVER=dummy", "--headless " + args); }
    // The same in a real window on a virtual X display (xvfb-run must be installed).
    int RunWindowed(const std::string& args) { return RunWith("xvfb-run -a -s '-screen 0 1280x1024x24'", args); }
    int RunWith(const std::string& launcher, const std::string& args) {
        fs::remove_all(dir / "data");
        const std::string command = "env -u LOOM_DATA_DIR -u XDG_DATA_HOME -u DISPLAY -u WAYLAND_DISPLAY HOME='" +
                                    (dir / "home").string() + "' " + launcher + " '" + LOOM_BINARY +
                                    "' --scene Gameplay --content-dir '" + LOOM_SOURCE_DIR + "/content' --data-dir '" +
                                    (dir / "data").string() + "' " + args + " >'" + (dir / "out.txt").string() +
                                    "' 2>'" + (dir / "err.txt").string() + "'";
        const int status = std::system(command.c_str());
        output = Slurp(dir / "out.txt") + Slurp(dir / "err.txt");
        EXPECT_FALSE(fs::exists(dir / "home" / ".local" / "share" / "loom")) << "saved outside --data-dir";
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The frame of the win line, or -1.
    int WinFrame() const {
        std::smatch match;
        if (std::regex_search(output, match, std::regex(R"(\[Gameplay\] Level won: \d+/\d+ stars at frame (\d+))")))
            return std::stoi(match[1]);
        return -1;
    }
    std::string File(const std::string& name) const { return (dir / name).string(); }

    // Every cell of one path shows one colour, and different paths show different colours.
    void ExpectPathsDrawnInTheirColours(const Board& board, const Png& png) {
        const Color background = png.At(5, 5);
        std::vector<Color> pathColours;
        for (const auto& [tip, cells] : board.Paths()) {
            const auto [x0, y0] = board.Pixel(cells.front());
            const Color colour = png.At(x0, y0);
            EXPECT_GT(Difference(colour, background), 0.2f) << "tip " << tip << " not drawn";
            for (const auto& cell : cells) {
                const auto [x, y] = board.Pixel(cell);
                EXPECT_LT(Difference(png.At(x, y), colour), 0.08f) << "tip " << tip << " cell " << cell.ToString();
            }
            for (const Color& other : pathColours)
                EXPECT_GT(Difference(other, colour), 0.1f) << "tip " << tip << " shares a colour";
            pathColours.push_back(colour);
        }
    }

    fs::path dir;
    std::string output;
};

class SampleRecords : public GameplayProgram,
                      public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(SampleRecords, AutoplayWinsAndEveryPathShowsItsColour) {
    const auto [level, sample] = GetParam();
    ASSERT_EQ(Run(std::string("--level ") + level + " --autoplay --frames 700 --screenshot 699:" + File("won.png")), 0)
        << output;
    EXPECT_GT(WinFrame(), 0) << output;
    ExpectPathsDrawnInTheirColours(Board(sample), Png(File("won.png")));
}

INSTANTIATE_TEST_SUITE_P(Packs, SampleRecords,
                         ::testing::Values(std::pair{"0:0", "first-drag"}, std::pair{"0:1", "first-undo"},
                                           std::pair{"0:2", "first-cut"}, std::pair{"0:3", "three-colors"},
                                           std::pair{"1:0", "first-forced"}, std::pair{"2:0", "first-crossing"},
                                           std::pair{"2:1", "crossing"}, std::pair{"3:0", "first-teleport"},
                                           std::pair{"0:4", "first-star"}, std::pair{"3:1", "teleport-star"},
                                           std::pair{"4:0", "first-warp"}),
                         [](const auto& info) {
                             std::string name = info.param.second;
                             std::erase(name, '-');
                             return name;
                         });
// The windowed path: a real X window with the accelerated renderer (vsync, real time, the window's
// own events) plays the level, and the screenshot is read back from the window's renderer.
TEST_F(GameplayProgram, AutoplayWinsInARealWindowAndItsScreenshotShowsEveryPath) {
    if (!LoomTest::HasVirtualDisplay())
        GTEST_SKIP() << LoomTest::kNoVirtualDisplay;
    ASSERT_EQ(RunWindowed("--level 0:3 --autoplay --frames 420 --screenshot 419:" + File("window.png")), 0) << output;
    EXPECT_NE(output.find("[Render] Window on video driver x11"), std::string::npos) << output;
    EXPECT_GT(WinFrame(), 0) << output;
    const Png png(File("window.png"));
    ASSERT_EQ(png.Width(), 540);
    ASSERT_EQ(png.Height(), 960);
    ExpectPathsDrawnInTheirColours(Board("three-colors"), png);
}

// Before any move: an empty cell is marked apart from the background and from a plain cell, and
// the crossing shows its second layer over the first with a gap between them.
TEST_F(GameplayProgram, EmptyCellsAndTheCrossingReadApart) {
    const Board board("crossing");
    ASSERT_EQ(Run("--level 2:1 --frames 26 --screenshot 25:" + File("start.png")), 0) << output;
    const Png png(File("start.png"));
    const Color background = png.At(5, 5);
    std::set<std::pair<int, int>> tiles;
    const SerializedTileModel* crossing = nullptr;
    const SerializedTileModel* plain = nullptr;
    for (const auto& tile : board.record.serializedTiles) {
        tiles.insert({tile.position.x, tile.position.y});
        if (tile.tileType == TileType::Multilayer)
            crossing = &tile;
        if (tile.tileType == TileType::Standard)
            plain = &tile;
    }
    ASSERT_TRUE(crossing && plain);
    const auto [plainX, plainY] = board.Pixel(plain->position);
    int empty = 0;
    for (int x = board.shift.x; x < board.shift.x + board.size.x; ++x)
        for (int y = board.shift.y; y < board.shift.y + board.size.y; ++y) {
            if (tiles.contains({x, y}))
                continue;
            ++empty;
            const auto [px, py] = board.Pixel({x, y});
            EXPECT_GT(Difference(png.At(px, py), background), 0.12f) << x << "," << y;
            EXPECT_GT(Difference(png.At(px, py), png.At(plainX, plainY)), 0.08f) << x << "," << y;
        }
    EXPECT_GT(empty, 0);
    EXPECT_GT(Difference(png.At(plainX, plainY), background), 0.06f) << "plain cells stand out";
    // Along the first layer: its bar at the cell's edge, the gap beside the second layer's bar, and
    // that bar at the centre.
    const auto [cx, cy] = board.Pixel(crossing->position);
    const Color edge = png.At(cx - 0.4f * kPixelsPerCell, cy);
    const Color gap = png.At(cx - 0.2f * kPixelsPerCell, cy);
    const Color centre = png.At(cx, cy);
    EXPECT_GT(Difference(edge, gap), 0.08f);
    EXPECT_GT(Difference(centre, gap), 0.08f);
}

// Baked levels of the parameter sets 1 to 4 and 8 to 11, and a generated board of set 0 (seeded, so a
// failure can be replayed).
class GeneratedBoards : public GameplayProgram, public ::testing::WithParamInterface<const char*> {};

TEST_P(GeneratedBoards, AutoplayWins) {
    const std::string level = GetParam();
    ASSERT_EQ(Run((level.empty() ? "--seed 7" : "--level " + level) + " --autoplay --frames 800"), 0) << output;
    EXPECT_GT(WinFrame(), 0) << output;
}

INSTANTIATE_TEST_SUITE_P(Sets, GeneratedBoards,
                         ::testing::Values("0:4", "1:1", "1:40", "2:2", "3:3", "4:1", "4:25", "4:36", ""),
                         [](const auto& info) {
                             const std::string level = info.param;
                             return level.empty() ? std::string("generated")
                                                  : "pack" + level.substr(0, 1) + "level" + level.substr(2);
                         });

// The first generated board follows the seed: --seed repeats it, and without it runs differ.
TEST_F(GameplayProgram, SeedPinsTheFirstGeneratedBoard) {
    // The generator's report names the level number drawn from the random source and the seed found.
    const auto board = [&](const std::string& args) {
        EXPECT_EQ(Run(args + " --frames 240"), 0) << output;
        std::smatch match;
        EXPECT_TRUE(
            std::regex_search(output, match, std::regex(R"(Level number: -?\d+ Iteration count: \d+ Seed: -?\d+)")))
            << output;
        return match.empty() ? std::string() : match.str();
    };
    const std::string seeded = board("--seed 7");
    EXPECT_EQ(board("--seed=7"), seeded);
    EXPECT_NE(board("--seed 8"), seeded);
    // Seeded from the clock, two runs draw different level numbers.
    EXPECT_NE(board(""), board(""));
}

// Sample "teleport-star": (2, 1) and (2, 3) are teleports, (1, 1) a plain cell; nothing is filled yet.
TEST_F(GameplayProgram, IdleTeleportCellsStandOutFromPlainCells) {
    ASSERT_EQ(Run("--level 3:1 --frames 61 --screenshot 60:" + File("idle.png")), 0) << output;
    const Png png(File("idle.png"));
    const Board board("teleport-star");
    const auto at = [&](Loomkit::Utils::Math::Point2D cell) {
        const auto [x, y] = board.Pixel(cell);
        return png.At(x, y);
    };
    for (const Loomkit::Utils::Math::Point2D teleport : {Loomkit::Utils::Math::Point2D{2, 1}, {2, 3}})
        EXPECT_GT(Difference(at(teleport), at({1, 1})), 0.2f) << teleport.ToString();
}

// After a win a key press loads the pack's next level, which is played in turn.
TEST_F(GameplayProgram, AKeyAfterTheWinLoadsTheNextLevel) {
    std::ofstream(File("keys.txt")) << "300 key 1\n";
    ASSERT_EQ(Run("--level 0:0 --autoplay --frames 800 --script " + File("keys.txt")), 0) << output;
    EXPECT_NE(output.find("[Gameplay] Next level (0, 1)"), std::string::npos) << output;
    const std::regex won(R"(\[Gameplay\] Level won: )");
    EXPECT_EQ(std::distance(std::sregex_iterator(output.begin(), output.end(), won), std::sregex_iterator()), 2)
        << output;
}

// A player's drag on the three-colours sample: right along the top row, back one cell, release,
// cut the path at its first cell, and drag it again to the destination.
TEST_F(GameplayProgram, ScriptedDragBacksUpCutsAndRedoes) {
    const Board board("three-colors");
    std::ostringstream script;
    int frame = 30; // the level is on the board after the loading overlay
    const auto at = [&](const char* kind, Loomkit::Utils::Math::Point2D cell, float dx = 0.0f) {
        const auto [x, y] = board.Pixel(cell);
        script << frame << ' ' << kind << ' ' << static_cast<int>(x + dx * kPixelsPerCell) << ' ' << static_cast<int>(y)
               << '\n';
    };
    const auto slide = [&](Loomkit::Utils::Math::Point2D from, int cells) {
        for (int step = 1; step <= 6 * std::abs(cells); ++step) {
            frame += 2;
            at("move", from, (cells > 0 ? 1.0f : -1.0f) * step / 6.0f);
        }
        frame += 10;
    };
    at("down", {0, 4});
    slide({0, 4}, 3);  // to (3, 4)
    slide({3, 4}, -1); // back to (2, 4)
    at("up", {2, 4});
    frame += 10;
    at("down", {1, 4}); // cut back to (1, 4)
    frame += 2;
    at("up", {1, 4});
    frame += 30;
    at("down", {1, 4});
    slide({1, 4}, 3); // to the destination (4, 4)
    at("up", {4, 4});
    std::ofstream(File("drag.txt")) << script.str();
    const int last = frame + 30;
    ASSERT_EQ(Run("--level 0:3 --frames " + std::to_string(last + 1) + " --script " + File("drag.txt") +
                  " --screenshot " + std::to_string(last) + ":" + File("drag.png")),
              0)
        << output;
    const Png png(File("drag.png"));
    for (int x = 1; x <= 3; ++x) {
        const auto [px, py] = board.Pixel({x, 4});
        EXPECT_LT(Difference(png.At(px, py), png.At(board.Pixel({1, 4}).first, py)), 0.05f) << x;
    }
    // The redone row is filled; a cell of no path is not.
    const auto [ex, ey] = board.Pixel({2, 2});
    EXPECT_GT(Difference(png.At(board.Pixel({2, 4}).first, board.Pixel({2, 4}).second), png.At(ex, ey)), 0.2f);
    EXPECT_EQ(WinFrame(), -1);
}

} // namespace
