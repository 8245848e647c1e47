// Runs the real loom program headless and checks what it draws and how it fails.
#include "app/DemoScene.h"
#include "engine/app/Application.h"
#include "engine/base/Rect.h"
#include "engine/store/DataFolder.h"
#include "engine/store/SqliteStore.h"
#include "tests/support/ProgramRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

using namespace Loom;
namespace fs = std::filesystem;
using LoomTest::Png;
using LoomTest::Slurp;

namespace {

// What one run of the program left behind. The exit code starts at -1, a value no normal exit can
// give, so a run that did not exit normally cannot pass for the 0 or the 2 the tests expect.
struct RunResult {
    int exitCode = -1;
    std::string out, err;
};

// Each test gets a fresh folder for its scripts, pictures, dumps and the program's data, and the
// folder is removed afterwards. Runs within one test share that folder, so a later run finds the
// store an earlier one wrote; several tests depend on this, and the others must allow for it.
class LoomProgram : public ::testing::Test {
protected:
    void SetUp() override { dir = LoomTest::FreshTestFolder("loom-e2e"); }
    void TearDown() override { LoomTest::RemoveTestFolder(dir); }

    // Builds one shell command line. The folder and program paths are quoted, but `args` goes in
    // as it is so that the shell splits it into options; a path with a space inside `args` would
    // therefore arrive as two arguments. Both output files are overwritten by each call, which is
    // why their text is returned in the result.
    RunResult Run(const std::string& args) {
        // A fresh data folder per test, unless the test names its own with --data-dir.
        const std::string command = std::string("SDL_VIDEODRIVER=dummy LOOM_DATA_DIR='") + (dir / "data").string() +
                                    "' '" + LOOM_BINARY + "' " + args + " >'" + (dir / "out.txt").string() + "' 2>'" +
                                    (dir / "err.txt").string() + "'";
        // This blocks until the program has ended, so the two output files are complete when they
        // are read below.
        const int status = std::system(command.c_str());
        // A raw wait status is not an exit code: exit code 2 usually arrives as 512, and
        // WEXITSTATUS may be used on it once WIFEXITED has said that the process exited.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(dir / "out.txt"), Slurp(dir / "err.txt")};
    }
    std::string File(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
};

// Demo world point -> screenshot pixel (540x960, half-height 5: 96 px per unit, y down).
std::pair<int, int> Pixel(Vector2 world, float dx = 0, float dy = 0) {
    // The screenshot's centre (270, 480) is world (0, 0), and 960 px over 10 units of height gives
    // the 96. World (1, 1) becomes (366, 384): y is subtracted because rows count downwards. The
    // casts drop the fraction, so a point may be off by up to a pixel and should not be chosen
    // right on an edge.
    return {static_cast<int>(270 + (world.x + dx) * 96), static_cast<int>(480 - (world.y + dy) * 96)};
}

::testing::AssertionResult Near(const Png& png, std::pair<int, int> at, Color expected, float tolerance = 0.06f) {
    // The three colour channels are compared one by one and alpha is left out. The default
    // tolerance of 0.06 is about 15 steps of an 8-bit channel, enough for rounding and slight
    // blending but not for another of the demo's plain colours.
    const Color c = png.At(at.first, at.second);
    if (std::abs(c.r - expected.r) <= tolerance && std::abs(c.g - expected.g) <= tolerance &&
        std::abs(c.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    // Returning an AssertionResult instead of a bool lets a failed EXPECT_TRUE print the pixel and
    // both colours.
    return ::testing::AssertionFailure() << "pixel " << at.first << "," << at.second << " is (" << c.r << ", " << c.g
                                         << ", " << c.b << "), expected (" << expected.r << ", " << expected.g << ", "
                                         << expected.b << ")";
}

} // namespace

TEST_F(LoomProgram, DemoDrawsShapesStripAndTextWhereTheyBelong) {
    // Ten frames are numbered 0 to 9, so the picture is taken in the last one.
    const RunResult run = Run("--headless --scene demo --frames 10 --screenshot 9:" + File("demo.png"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Png png(File("demo.png"));
    ASSERT_EQ(png.Width(), 540);
    ASSERT_EQ(png.Height(), 960);
    using namespace Demo;
    EXPECT_TRUE(Near(png, Pixel(DISC), RED));
    // This point is about 0.71 units from the centre (0.5 along both axes). A disc drawn as its
    // plain square would cover it, so the check tells the two shapes apart.
    EXPECT_TRUE(Near(png, Pixel(DISC, 0.5f, 0.5f), BACKGROUND)); // outside the circle, inside its square
    EXPECT_TRUE(Near(png, Pixel(ROUNDED_SQUARE), GREEN));
    EXPECT_TRUE(Near(png, Pixel(ROUNDED_SQUARE, 0.58f, 0.58f), BACKGROUND)); // rounded-off corner
    EXPECT_TRUE(Near(png, Pixel(STAR), YELLOW));
    EXPECT_TRUE(Near(png, Pixel(STAR, 0.0f, -0.55f), BACKGROUND)); // between the two lower points
    EXPECT_TRUE(Near(png, Pixel(RING), BACKGROUND));               // the hole
    EXPECT_TRUE(Near(png, Pixel(RING, 0.53f), CYAN));              // on the line
    EXPECT_TRUE(Near(png, Pixel(SQUARE, 0.55f, 0.55f), MAGENTA));  // square to its corners
    EXPECT_TRUE(Near(png, Pixel(ARROW, -0.5f), ORANGE));
    EXPECT_TRUE(Near(png, Pixel(ARROW, 0.5f, 0.45f), BACKGROUND)); // beside the tip
    EXPECT_TRUE(Near(png, Pixel(STRIP_START, STRIP_LENGTH * 0.5f), STRIP_COLOR));
    // The point lies 0.1 units past the strip's last point. A strip cut off flat at its end would
    // show the background here.
    EXPECT_TRUE(Near(png, Pixel(STRIP_START, STRIP_LENGTH + 0.1f), STRIP_COLOR)); // round end cap
    // A strip reaches half its width to either side of its middle line, so a full width away is
    // clear of it.
    EXPECT_TRUE(Near(png, Pixel(STRIP_START, STRIP_LENGTH * 0.5f, STRIP_WIDTH), BACKGROUND));
    EXPECT_TRUE(Near(png, {5, 5}, BACKGROUND));
    // The title: some pixels of its box are white text, the box is not filled.
    int white = 0, total = 0;
    // The sampled box is 220 by 80 pixels around the title, 17,600 in all. More than 1,760 must be
    // white, so the text is there, and fewer than 8,800, so it is made of letters and not a solid
    // block. The inner loop's comma expression counts the samples.
    const auto [cx, cy] = Pixel(TITLE);
    for (int y = cy - 40; y < cy + 40; ++y)
        for (int x = cx - 110; x < cx + 110; ++x, ++total)
            white += png.At(x, y).r > 0.9f && png.At(x, y).b > 0.9f;
    EXPECT_GT(white, total / 10);
    EXPECT_LT(white, total / 2);
}

TEST_F(LoomProgram, FixedStepScreenshotsAreBitIdenticalAcrossRuns) {
    // The string ends in "12:" on purpose: each run appends its own file name right after it. With
    // a fixed step of 0.02 the scene's time depends on the frame number and not on how fast the
    // machine draws, without which two runs could not match bit for bit.
    const std::string args = "--headless --scene demo --frames 40 --fixed-dt 0.02 --screenshot 12:";
    ASSERT_EQ(Run(args + File("a12.png") + " --screenshot 39:" + File("a39.png")).exitCode, 0);
    ASSERT_EQ(Run(args + File("b12.png") + " --screenshot 39:" + File("b39.png")).exitCode, 0);
    const std::string a39 = Slurp(dir / "a39.png");
    // Two empty files would also compare equal, so the picture must have some real size before the
    // comparison means anything.
    ASSERT_GT(a39.size(), 1000u);
    // Comparing inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would print the bytes of both
    // pictures.
    EXPECT_TRUE(a39 == Slurp(dir / "b39.png"));
    EXPECT_TRUE(Slurp(dir / "a12.png") == Slurp(dir / "b12.png"));
    // The scene moves, so identical files are not just the same picture every frame.
    EXPECT_FALSE(Slurp(dir / "a12.png") == a39);
}

TEST_F(LoomProgram, ScriptedPointerInputArrivesAtItsFrames) {
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file. The program started next therefore reads the whole script.
    std::ofstream(File("drag.txt")) << "# press, drag, release\n"
                                       "3 down 100 860\n"
                                       "4 move 120 880\n"
                                       "8 up 120 880\n";
    // The three pictures fall between the script's events: frame 2 is before the press at 3, frame
    // 6 after the move at 4 and before the release at 8, and frame 9 after the release.
    ASSERT_EQ(Run("--headless --scene demo --frames 10 --script " + File("drag.txt") + " --screenshot 2:" +
                  File("before.png") + " --screenshot 6:" + File("held.png") + " --screenshot 9:" + File("after.png"))
                  .exitCode,
              0);
    // The marker ring (radius 0.3 units = 28.8 px) follows the pointer while it is pressed.
    const std::pair<int, int> onRing{120 + 25, 880};
    // The tested point is 25 px right of where the pointer ends up, just inside the 28.8 px
    // radius, where the ring's line covers it. It is background before the press and after the
    // release, so the marker's colour at frame 6 can come from nothing but the held pointer.
    EXPECT_TRUE(Near(Png(File("before.png")), onRing, Demo::BACKGROUND));
    EXPECT_TRUE(Near(Png(File("held.png")), onRing, Demo::POINTER_COLOR));
    EXPECT_TRUE(Near(Png(File("held.png")), {120, 880}, Demo::BACKGROUND)); // its hole
    EXPECT_TRUE(Near(Png(File("after.png")), onRing, Demo::BACKGROUND));
}

// A drag through the real pointer path (hit areas, dispatcher, drag handler) moves the disc.
TEST_F(LoomProgram, ScriptedDragMovesTheDraggableDisc) {
    // The start and the end are computed with the same conversion as the checks. The offset (-1.5,
    // 0.4) is 144 px to the left and about 38 px up.
    const auto [x0, y0] = Pixel(Demo::DRAGGABLE);
    const auto [x1, y1] = Pixel(Demo::DRAGGABLE, -1.5f, 0.4f);
    // One event a frame, from the press at 2 to the release at 5. The drag goes 30 px sideways
    // first and then to its end, and the picture at frame 7 shows the disc after it was let go.
    std::ofstream(File("drag.txt")) << "2 down " << x0 << " " << y0 << "\n"
                                    << "3 move " << x0 - 30 << " " << y0 << "\n"
                                    << "4 move " << x1 << " " << y1 << "\n"
                                    << "5 up " << x1 << " " << y1 << "\n";
    ASSERT_EQ(Run("--headless --scene demo --frames 8 --script " + File("drag.txt") +
                  " --screenshot 7:" + File("dragged.png"))
                  .exitCode,
              0);
    const Png png(File("dragged.png"));
    EXPECT_TRUE(Near(png, {x1 + 20, y1}, Demo::DRAGGABLE_COLOR)); // beside the released pointer's ring
    // The old place must be empty too: a disc drawn at both places would pass the check above.
    EXPECT_TRUE(Near(png, {x0, y0}, Demo::BACKGROUND));
}

TEST_F(LoomProgram, BadCommandLinesExitWithCode2AndAClearMessage) {
    const std::pair<std::string, std::string> cases[] = {
        {"--bogus", "loom: unknown option '--bogus' (see --help)\n"},
        {"--headless --frames zero",
         "loom: bad value 'zero' for --frames: expected a whole number of frames, 1 or more\n"},
        {"--window 12", "loom: bad value '12' for --window: expected WIDTHxHEIGHT in pixels, each 16 to 8192\n"},
        {"--headless --scene nowhere --frames 1", "loom: unknown scene 'nowhere' (known: demo"},
        {"--headless --script /nonexistent/script.txt", "loom: Cannot read script '/nonexistent/script.txt'\n"},
        {"--headless --frames 3 --script " + File("bad.txt"), "loom: " + File("bad.txt") + ":2: unknown event 'swipe'"},
        {"--headless --remote-config remote.json",
         "loom: bad value 'remote.json' for --remote-config: expected an http://, https:// or file:// URL\n"},
        {"--headless --seed 1.5", "loom: bad value '1.5' for --seed: expected a whole number from -2147483648"},
        {"--headless --frames 1 --data-dir " + File("bad.txt"),
         "loom: the data folder '" + File("bad.txt") + "' is not a folder\n"},
        {"--headless --frames 3 --script " + dir.string(),
         "loom: Cannot read script '" + dir.string() + "': it is a folder, not a file\n"},
        // The script's last event at the last frame runs (below); one frame later it is refused.
        {"--headless --frames 2 --script " + File("late.txt"),
         "loom: --script " + File("late.txt") +
             " has an event at frame 2, which is never reached: --frames 2 runs frames 0 to 1\n"},
        {"--headless --frames 2 --frames=3",
         "loom: --frames is given twice (only --screenshot and --dump-ui may be repeated)\n"},
    };
    std::ofstream(File("late.txt")) << "0 down 5 5\n2 up 5 5\n";
    std::ofstream(File("bad.txt")) << "1 down 5 5\n2 swipe 5 5\n";
    for (const auto& [args, message] : cases) {
        const RunResult run = Run(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        // The error text is cut to the length of the expected one, so this is a check of its
        // beginning. If the program wrote less, substr returns what there is and the comparison
        // fails without throwing.
        EXPECT_EQ(run.err.substr(0, message.size()), message) << args;
    }
    // The same script that was refused with --frames 2 is accepted here, as three frames run 0 to
    // 2 and its last event is at frame 2. Together the two runs pin the limit exactly.
    EXPECT_EQ(Run("--headless --scene demo --frames 3 --script " + File("late.txt")).exitCode, 0);
    const RunResult version = Run("--version");
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can find a match at the very start and nowhere else, so
    // this means "starts with".
    EXPECT_EQ(version.out.rfind("loom ", 0), 0u) << version.out;
    const RunResult help = Run("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* flag :
         {"--headless", "--frames", "--fixed-dt", "--screenshot", "--window", "--safe-area", "--script", "--scene",
          "--data-dir", "--content-dir", "--remote-config", "--dependency-timeout", "--seed", "--version", "--help"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
}

TEST_F(LoomProgram, WindowSizeSetsTheScreenshotSize) {
    // Frame 1 is the last of two frames. The size is far from the 540x960 of the demo's pictures
    // and wider than high, so neither a default size nor swapped sides would pass.
    ASSERT_EQ(Run("--headless --window 300x200 --frames 2 --screenshot 1:" + File("small.png")).exitCode, 0);
    const Png png(File("small.png"));
    EXPECT_EQ(png.Width(), 300);
    EXPECT_EQ(png.Height(), 200);
}

// The kernel's run environment: the data folder, the store in it, remote values and bad content.

TEST_F(LoomProgram, DataFolderHoldsTheStoreAndItLastsFromRunToRun) {
    // The test creates neither of these two nested folders, so the program has to make both. Run
    // also sets LOOM_DATA_DIR to another folder, so finding the store here shows that --data-dir
    // wins over the environment.
    const fs::path data = dir / "save" / "loom";
    const RunResult first = Run("--headless --frames 3 --data-dir " + data.string());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_TRUE(fs::exists(data / STORE_FILE_NAME));
    {
        // What an earlier session of the player stored: consent and a saved record.
        SqliteStore store(data / STORE_FILE_NAME);
        // The store lives in its own block so that the test's connection is gone before the
        // program opens the same file.
        store.SetInt("GDPR.isAccepted", 1);
        store.SetString("LevelPacks.Save", R"({"packs":[{"levels":[{"stars":2},{"stars":0}]}]})");
    }
    // Both a scene without the game and the game itself start on the stored data, and neither may
    // log anything from the store.
    for (const char* scene : {"demo", "Gameplay"}) {
        const RunResult again =
            Run(std::string("--headless --frames 3 --scene ") + scene + " --data-dir " + data.string());
        ASSERT_EQ(again.exitCode, 0) << again.err;
        EXPECT_EQ(again.err.find("[Store]"), std::string::npos) << again.err;
    }
    // A store that cannot be read is renamed with ".corrupt-" in its name and a new one takes its
    // place. No such name here means that every run opened the first file.
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    SqliteStore store(data / STORE_FILE_NAME);
    EXPECT_EQ(store.GetInt("GDPR.isAccepted", 0), 1);
    // The record is compared as text, so even a rewrite with the same meaning but other spacing or
    // extra fields would fail.
    EXPECT_EQ(store.GetString("LevelPacks.Save", ""), R"({"packs":[{"levels":[{"stars":2},{"stars":0}]}]})");
}

// Each run appends its events to analytics.jsonl in the data folder, one JSON object a line,
// "AppStart" first; with --no-analytics the file is left as it was.
TEST_F(LoomProgram, AnalyticsEventsGoToTheDataFolderAppStartFirstInEachRun) {
    const fs::path file = dir / "data" / "analytics.jsonl";
    for (const char* scene : {"Gameplay", "demo"}) {
        const RunResult run = Run(std::string("--headless --frames 3 --scene ") + scene);
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    // Read before the run with --no-analytics, so the comparison after that run shows that it
    // appended nothing and did not empty the file either.
    const std::string written = Slurp(file);
    const RunResult off = Run("--headless --frames 3 --no-analytics");
    ASSERT_EQ(off.exitCode, 0) << off.err;
    EXPECT_EQ(Slurp(file), written);

    std::istringstream lines(written);
    // The ordered kind of JSON keeps the keys as they stand in the file. The plain kind sorts
    // them, so "date" would come first and the check that "version" leads would fail.
    std::vector<nlohmann::ordered_json> events;
    // Each line is parsed by itself. An object spread over two lines, or two objects on one, makes
    // parse throw and the test fail.
    for (std::string line; std::getline(lines, line);)
        events.push_back(nlohmann::ordered_json::parse(line));
    // Two runs with analytics on leave exactly two events, so a run of three frames writes its
    // start event and nothing more.
    ASSERT_EQ(events.size(), 2u) << written;
    // These are used with regex_match, which must cover the whole string, so extra characters
    // before or after also fail.
    const std::regex date(R"(\d\d/\d\d/\d\d)"), timestamp(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (const auto& event : events) {
        EXPECT_EQ(event["event"], "AppStart");
        const auto& parameters = event["parameters"];
        ASSERT_EQ(parameters.size(), 3u) << event.dump();
        EXPECT_EQ(parameters.begin().key(), "version");
        EXPECT_EQ(parameters["version"], std::string(Application::Version()));
        EXPECT_TRUE(std::regex_match(parameters["date"].get<std::string>(), date)) << event.dump();
        EXPECT_EQ(parameters["dependenciesResolved"], false); // no remote configuration URL
        EXPECT_TRUE(std::regex_match(event["timestamp"].get<std::string>(), timestamp)) << event.dump();
    }
    // Timestamps of this fixed-width form in UTC sort as text in the order of time. Equal ones are
    // allowed, since the clock's smallest step here is a millisecond.
    EXPECT_LE(events[0]["timestamp"].get<std::string>(), events[1]["timestamp"].get<std::string>());
}

TEST_F(LoomProgram, AStoreThatIsNotADatabaseIsMovedAsideAndTheGameStillStarts) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / STORE_FILE_NAME) << "these are not the bytes of a database, just some text\n";
    const RunResult run = Run("--headless --frames 2");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("is not a readable store"), std::string::npos) << run.err;
    // Counts the files moved aside by adding a bool for each name. Exactly one is expected: none
    // would mean the player's old file was lost, two that the new store was refused as well.
    int movedAside = 0;
    for (const auto& entry : fs::directory_iterator(dir / "data"))
        movedAside += entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-");
    EXPECT_EQ(movedAside, 1);
    // The new store opens normally and holds no consent, so the given default of 0 comes back.
    EXPECT_EQ(SqliteStore(dir / "data" / STORE_FILE_NAME).GetInt("GDPR.isAccepted", 0), 0);
}

TEST_F(LoomProgram, RemoteConfigurationDocumentIsFetchedIntoTheRunningKernel) {
    // The second document ends right after a colon, so it is not valid JSON and cannot be taken
    // even in part.
    std::ofstream(File("remote.json")) << R"({"EconomyConfig":{"startHints":5}})";
    std::ofstream(File("broken.json")) << R"({"EconomyConfig":)";
    // The fetch is given 240 frames to finish, as its result is looked for in the log after the
    // run has ended.
    const RunResult remote =
        Run("--headless --scene Gameplay --frames 240 --remote-config file://" + File("remote.json"));
    ASSERT_EQ(remote.exitCode, 0) << remote.err;
    EXPECT_NE(remote.err.find("Remote service dependencies: available"), std::string::npos) << remote.err;
    EXPECT_NE(remote.err.find("[Config] Remote configs fetched."), std::string::npos) << remote.err;

    // The environment gives the URL when the command line does not; a broken document is refused.
    const std::string broken = "LOOM_REMOTE_CONFIG='file://" + File("broken.json") + "' ";
    // The command is written out here because Run has no place for another environment variable.
    // The assignment before the program's name holds for this one command, so the later run
    // without a URL is not affected by it. Standard output is not captured, since the checks read
    // the log on standard error.
    const std::string command = broken + "SDL_VIDEODRIVER=dummy LOOM_DATA_DIR='" + (dir / "data").string() + "' '" +
                                LOOM_BINARY + "' --headless --scene Gameplay --frames 240 2>'" + File("err.txt") + "'";
    // A wait status of 0 means a normal exit with code 0: a refused remote document must not stop
    // the game, unlike bad content on disk.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string err = Slurp(File("err.txt"));
    EXPECT_NE(err.find("[Config] Remote config document refused: "), std::string::npos) << err;
    EXPECT_EQ(err.find("Remote configs fetched."), std::string::npos) << err;

    // Without a URL the remote service stands down and says why.
    const RunResult none = Run("--headless --scene Gameplay --frames 20");
    ASSERT_EQ(none.exitCode, 0) << none.err;
    EXPECT_NE(none.err.find("info: [Config] Remote service dependencies: unavailable: no remote configuration URL"),
              std::string::npos)
        << none.err;
    EXPECT_EQ(none.err.find("error:"), std::string::npos) << "no URL is not an error: " << none.err;
    EXPECT_EQ(none.err.find("dependencies: available"), std::string::npos) << "reported before the check ended";
    EXPECT_EQ(none.err.find("Remote configs fetched."), std::string::npos) << none.err;
}

TEST_F(LoomProgram, BadContentStopsStartUpNamingTheFileAndField) {
    // A content folder made from the shipped one with the first `text` of one file replaced.
    const auto broken = [&](const char* name, const char* file, const std::string& text, const std::string& by) {
        // Each damaged copy gets its own folder name, because fs::copy with these options reports
        // an error when a file is already there.
        const fs::path folder = dir / name;
        fs::copy(fs::path(LOOM_SOURCE_DIR) / "content", folder, fs::copy_options::recursive);
        std::string contents = Slurp(folder / file);
        // If the shipped file no longer holds the text, this expectation fails and the replace
        // below throws for the position npos, so the test cannot go on with undamaged content.
        const auto at = contents.find(text);
        EXPECT_NE(at, std::string::npos) << file;
        std::ofstream(folder / file, std::ios::trunc) << contents.replace(at, text.size(), by);
        return folder;
    };
    // One field of the level packs broken; a colour of the interface's theme broken.
    const fs::path content = broken("content", "levels/levelpacks.json", "\"levels\"", "\"levels\":5,\"unused\"");
    // One digit is put in after the "#", so the shipped six digits 222948 become seven, 1222948.
    // That fits neither the six-digit nor the eight-digit form.
    const fs::path themed = broken("themed", "config/UIColorConfig.json", "\"panel\": \"#", "\"panel\": \"#1");

    const std::pair<std::string, std::string> cases[] = {
        {"--headless --frames 3 --scene Gameplay --content-dir " + content.string(),
         "loom: bad content: " + (content / "levels" / "levelpacks.json").string() +
             ": $.levelPacks[0].levels: expected an array of level entries\n"},
        {"--headless --frames 3 --scene Gameplay --content-dir " + (dir / "nowhere").string(),
         "loom: bad content: " + (dir / "nowhere" / "config").string() + ": configuration folder not found\n"},
        {"--headless --frames 3 --content-dir " + themed.string(),
         "loom: bad content: " + (themed / "config" / "UIColorConfig.json").string() +
             ": $.colors.panel: expected \"#RRGGBB\", \"#RRGGBBAA\" or the name of a colour, found string "
             "\"#1222948\"\n"},
    };
    for (const auto& [args, message] : cases) {
        const RunResult run = Run(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }

    // Each content file nested 100,000 levels deep, or a folder in its place: refused before
    // anything recursive reads it, with the path where the nesting limit was passed, and no crash.
    std::string depthPath = "$";
    // The outermost array is "$" itself, so after 64 steps of "[0]" the path names the 65th level,
    // the first one past the limit.
    for (int i = 0; i < 64; ++i)
        depthPath += "[0]";
    for (const bool folder : {false, true}) {
        for (const char* file : {"levels/levelpacks.json", "levels/generator.json", "skins/colorschemes.json"}) {
            const fs::path broken = dir / "broken";
            // The folder is used again for all six combinations of file and damage, so the
            // previous copy has to go before the next one is made.
            fs::remove_all(broken);
            fs::copy(fs::path(LOOM_SOURCE_DIR) / "content", broken, fs::copy_options::recursive);
            if (folder) {
                fs::remove(broken / file);
                fs::create_directory(broken / file);
            } else {
                // The brackets balance, so the text is well-formed JSON and its depth is the one
                // reason to refuse it.
                std::ofstream(broken / file, std::ios::trunc) << std::string(100000, '[') << std::string(100000, ']');
            }
            const RunResult run =
                Run("--headless --frames 30 --scene Gameplay --level 0:0 --content-dir " + broken.string());
            // A stack overflow would end the program by a signal and give some other code, so 2
            // shows an orderly refusal.
            EXPECT_EQ(run.exitCode, 2) << file << "\n" << run.err;
            const std::string problem =
                folder ? "is a folder, not a file" : depthPath + ": nested deeper than 64 levels";
            EXPECT_NE(run.err.find("loom: bad content: " + (broken / file).string() + ": " + problem + "\n"),
                      std::string::npos)
                << run.err;
        }
    }
}

namespace {

// The element of that name in an interface dump, or null.
const nlohmann::json* FindInDump(const nlohmann::json& node, const std::string& name) {
    // Searches depth first and tests a node before its children, so the outermost of several
    // elements with one name is found. The returned pointer leads into the document passed in:
    // callers must keep that document in a variable for as long as they use the pointer, and not
    // pass a temporary.
    if (node.contains("name") && node["name"] == name)
        return &node;
    // The root lists its elements under "canvases" and the nodes below it under "children". The
    // key is tested first because reading a missing key from a const JSON object with [] is
    // undefined.
    for (const char* key : {"canvases", "children"})
        if (node.contains(key))
            for (const auto& child : node[key])
                if (const nlohmann::json* found = FindInDump(child, name))
                    return found;
    return nullptr;
}

nlohmann::json ReadDump(const std::string& file) {
    // A file that was not written gives an empty stream, and parse throws on that, which fails the
    // test.
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

} // namespace

TEST_F(LoomProgram, GalleryTapSwitchesAToggleInThePictureAndTheDump) {
    // The vibration toggle starts off: its knob covers the left end of its track.
    std::ofstream(File("tap.txt")) << "10 tap VibrationToggle\n";
    // Frame 30 is the last of 31. The tap comes at frame 10, which leaves the toggle 20 frames to
    // finish moving before the picture and the dump are taken.
    const std::string common = "--headless --scene ui-gallery --frames 31 ";
    const RunResult before =
        Run(common + "--dump-ui 30:" + File("before.json") + " --screenshot 30:" + File("before.png"));
    const RunResult after = Run(common + "--script " + File("tap.txt") + " --dump-ui 30:" + File("ui.json") +
                                " --screenshot 30:" + File("g.png"));
    ASSERT_EQ(before.exitCode, 0) << before.err;
    ASSERT_EQ(after.exitCode, 0) << after.err;
    for (const auto& [file, vibration] : {std::pair{"before.json", false}, std::pair{"ui.json", true}}) {
        const nlohmann::json dump = ReadDump(File(file));
        const nlohmann::json* toggle = FindInDump(dump, "VibrationToggle");
        const nlohmann::json* sound = FindInDump(dump, "SoundToggle");
        // Both pointers are checked before they are dereferenced; a name missing from the dump
        // ends the test here instead of crashing it.
        ASSERT_TRUE(toggle && sound) << file;
        EXPECT_EQ((*toggle)["isOn"], vibration) << file;
        EXPECT_EQ((*sound)["isOn"], true) << file << ": the other toggle is left alone";
        EXPECT_EQ((*toggle)["path"], "Gallery/VibrationToggle");
        // The numbers are x, y, width and height, so the toggle spans x from 286 to 516 and y from
        // 232 to 288. The pixel checked below, (440, 258), lies inside it.
        EXPECT_EQ((*toggle)["rect"], nlohmann::json::array({286, 232, 230, 56}));
        EXPECT_EQ((*toggle)["interactable"], true);
    }
    // The track's left end (screen 440, 258): the white knob when off, the green track when on.
    const Png off(File("before.png")), on(File("g.png"));
    EXPECT_TRUE(Near(off, {440, 258}, Color::White(), 0.1f));
    EXPECT_TRUE(Near(on, {440, 258}, Color::FromRGBA8(92, 204, 122), 0.1f));
}

// The gallery's rows sit apart and on the screen in a phone-shaped, a short and a wide window:
// no two of its top-level elements share any area.
TEST_F(LoomProgram, GalleryElementsNeitherOverlapNorLeaveTheScreen) {
    for (const char* window : {"540x960", "480x640", "960x540"}) {
        const RunResult run = Run(std::string("--headless --scene ui-gallery --frames 2 --window ") + window +
                                  " --dump-ui 1:" + File("layout.json"));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const nlohmann::json dump = ReadDump(File("layout.json"));
        const nlohmann::json* gallery = FindInDump(dump, "Gallery");
        ASSERT_NE(gallery, nullptr) << window;
        // The limits come from the dump itself, so they are in the same units as the rectangles
        // they are compared with.
        const float width = dump["screen"]["width"].get<float>(), height = dump["screen"]["height"].get<float>();
        const auto rectOf = [](const nlohmann::json& element) {
            const auto& r = element["rect"];
            return Rect{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
        };
        const auto& elements = (*gallery)["children"];
        // Without this, a gallery with no children would pass, as the loops below would check
        // nothing.
        ASSERT_GT(elements.size(), 10u);
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const Rect a = rectOf(elements[i]);
            const std::string name = elements[i]["name"];
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= width + 0.01f && a.y + a.height <= height + 0.01f)
                << window << ": " << name;
            // Starting at i + 1 compares each pair once and keeps an element from being compared
            // with itself.
            for (std::size_t j = i + 1; j < elements.size(); ++j) {
                const Rect b = rectOf(elements[j]);
                // Edges that meet may differ in the dump's last digit.
                constexpr float e = 0.01f;
                // Two rectangles are apart when one ends before the other begins on at least one
                // axis. A row ending at y 20 and the next beginning at 20 pass (20 <= 20.01); if
                // the next began at 19.9 and they shared some width, they would fail.
                const bool apart = a.x + a.width <= b.x + e || b.x + b.width <= a.x + e || a.y + a.height <= b.y + e ||
                                   b.y + b.height <= a.y + e;
                EXPECT_TRUE(apart) << window << ": " << name << " and " << elements[j]["name"].get<std::string>();
            }
        }
    }
}

TEST_F(LoomProgram, GalleryDragOnAnItemScrollsWithoutClickingItAndTapsClick) {
    // Items 7 and 12 are in the second and third rows of the scroll view. A drag that starts on item 7
    // moves the grid up with the pointer (from the drag threshold on) and clicks nothing; the pointer
    // is held still before the release, so hardly any glide follows. Then a tap clicks item 12, and a
    // disabled button ignores a tap.
    ASSERT_EQ(Run("--headless --scene ui-gallery --frames 2 --dump-ui 1:" + File("start.json")).exitCode, 0);
    const nlohmann::json start = ReadDump(File("start.json"));
    const nlohmann::json* item = FindInDump(start, "Item 7");
    const nlohmann::json* below = FindInDump(start, "Item 12");
    ASSERT_TRUE(item && below);
    // The press lands 20 px inside the item's top left corner, well on the item, so a click on it
    // would be possible if the drag were not recognised.
    const float x = (*item)["rect"][0].get<float>() + 20, y = (*item)["rect"][1].get<float>() + 20;
    std::ofstream script(File("drag.txt"));
    script << "5 down " << x << " " << y << "\n";
    // Ten moves of 10 px in frames 6 to 15 take the pointer up by 100 px. It then rests for 30
    // frames until the release at 45, so that the speed of the drag has died away by then.
    for (int step = 1; step <= 10; ++step)
        script << 5 + step << " move " << x << " " << y - step * 10 << "\n";
    script << "45 up " << x << " " << y - 100 << "\n"
           << "60 tap Item 12\n"
           << "62 tap Disabled\n";
    // The stream is a named variable that lives to the end of the test. Without closing it, its
    // text could still be in the buffer when the program reads the file.
    script.close();
    // The dump at frame 58 falls after the release at 45 and before the tap at 60, so it shows the
    // drag's effect alone. With 64 frames, one more frame follows the last tap at 62.
    const RunResult run = Run("--headless --scene ui-gallery --frames 64 --script " + File("drag.txt") +
                              " --dump-ui 58:" + File("dragged.json"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json dragged = ReadDump(File("dragged.json"));
    const nlohmann::json* moved = FindInDump(dragged, "Item 12");
    ASSERT_NE(moved, nullptr);
    // Item 12 moves up, to a smaller y, so the old position minus the new one is positive. The
    // pointer went 100 px, and the bounds of 89 to 100 leave room for the stretch before the drag
    // began.
    const float travel = (*below)["rect"][1].get<float>() - (*moved)["rect"][1].get<float>();
    EXPECT_GE(travel, 89.0f) << "the grid follows the pointer from where the drag began";
    EXPECT_LE(travel, 100.0f);
    EXPECT_EQ(run.err.find("[Gallery] Clicked Item 7"), std::string::npos) << "a drag clicks nothing";
    EXPECT_NE(run.err.find("[Gallery] Clicked Item 12"), std::string::npos) << run.err;
    // The disabled button is visible, so the tap itself is accepted and the run still ends with 0;
    // what must be absent is the click in the log.
    EXPECT_EQ(run.err.find("[Gallery] Clicked Disabled"), std::string::npos);
}

TEST_F(LoomProgram, TapOnANameThatIsNotVisibleIsRefusedWithCode2) {
    // The last items are below the scroll view's visible part at the start.
    std::ofstream(File("tap.txt")) << "5 tap Item 150\n";
    // The script is well formed and the name exists in the gallery, so the refusal comes while the
    // program runs, when frame 5 looks for the element. That is why the message names the frame
    // and not a line of the script.
    const RunResult run = Run("--headless --scene ui-gallery --frames 10 --script " + File("tap.txt"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("loom: script: frame 5: tap 'Item 150': no visible interface element of that name"),
              std::string::npos)
        << run.err;
}

// A pack record without stored hints (or missing one tip's) plays without hints: the game neither
// stops when it loads nor when autoplay or the hints ask for the next step.
TEST_F(LoomProgram, ALevelWithoutStoredHintsPlaysWithoutThem) {
    const fs::path content = dir / "content";
    fs::copy(fs::path(LOOM_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    std::string packs = Slurp(content / "levels" / "levelpacks.json");
    // The level is found by its name, and the search for its hints starts from there, so hints of
    // an earlier record are not touched.
    const auto record = packs.find("\"name\":\"first-drag\"");
    ASSERT_NE(record, std::string::npos);
    const auto hints = packs.find(",\"serializedHints\":[", record);
    // The first closing bracket ends the list, which holds as long as the hints contain no nested
    // arrays. If the hints were not found, this search starts at npos and finds nothing either, so
    // the one assertion below covers both.
    const auto end = packs.find(']', hints);
    ASSERT_NE(end, std::string::npos);
    // The cut runs from the comma before the key through the closing bracket, so the record stays
    // valid JSON with one field fewer.
    packs.erase(hints, end + 1 - hints);
    std::ofstream(content / "levels" / "levelpacks.json", std::ios::trunc) << packs;
    // Autoplay is switched on because it asks for the next step by itself; without it the missing
    // hints would be met at loading time alone.
    const RunResult run =
        Run("--headless --frames 60 --scene Gameplay --level 0:0 --autoplay --content-dir " + content.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("[Hints] This level has no stored hints for every path: it plays without hints"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("[Autoplay] This level has no stored hints: there is nothing to play"), std::string::npos);
}

// Content the game cannot start without is checked once, before the first screen: a first run
// (no --scene, a fresh data folder) ends with exit code 2 naming the file, before the consent
// notice, and without waiting on a pipe in a file's place.
TEST_F(LoomProgram, ContentThatCannotBeUsedEndsStartUpBeforeTheFirstScreen) {
    // One way of spoiling one content file: the file's path within the content folder, what to do
    // to it, and the problem the program must then report. `damage` works on the test's own copy,
    // not on the shipped content.
    struct Case {
        const char* file;
        std::function<void(const fs::path&)> damage;
        std::string problem;
    };
    // Returns a function that swaps a file for the given text. The text is captured by value
    // because the parameter is gone by the time the function is called.
    const auto replace = [](const std::string& text) {
        return [text](const fs::path& path) {
            fs::remove(path);
            std::ofstream(path, std::ios::binary) << text;
        };
    };
    // The table covers missing files, valid JSON of the wrong shape, a NUL byte, pipes and a
    // dangling link. The NUL case passes the length 10 (two braces, the NUL and the seven letters
    // of "garbage"), since a string built from the bare literal would stop at the NUL. Counted
    // from 0, the NUL is byte 2, as the message says.
    const std::vector<Case> cases = {
        {"config/UIColorConfig.json", [](const fs::path& path) { fs::remove(path); },
         "missing, and the game needs its UIColorConfig"},
        {"config/AudioClipsConfig.json", [](const fs::path& path) { fs::remove(path); },
         "missing, and the game needs its AudioClipsConfig"},
        {"levels/levelpacks.json", replace("[]"), "$: holds no LevelPacksConfig object, and the game needs one"},
        {"levels/levelpacks.json", replace(R"({"levelPacks":[]})"), "$.levelPacks: expected at least one pack"},
        {"config/EconomyConfig.json", replace(std::string("{}\0garbage", 10)),
         "$: a NUL byte at byte 2, which JSON text cannot hold"},
        {"levels/levelpacks.json",
         [](const fs::path& path) {
             fs::remove(path);
             // Opening a pipe for reading blocks until something opens it for writing, and nothing
             // here does. A program that did not look at the kind of file first would hang, and
             // the test with it.
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         },
         "is not a regular file"},
        {"skins/colorschemes.json",
         [](const fs::path& path) {
             fs::remove(path);
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         },
         "is not a regular file"},
        {"config/UIColorConfig.json",
         [](const fs::path& path) {
             fs::remove(path);
             // The link's target is not created, so the directory holds an entry of the right name
             // that cannot be opened. That is reported differently from a file that is missing
             // altogether.
             fs::create_symlink(path.parent_path() / "gone.json", path);
         },
         "cannot open the file"},
    };
    for (const Case& c : cases) {
        // Some cases damage the same file, so the problem is added to the trace to tell which case
        // a failure belongs to.
        SCOPED_TRACE(std::string(c.file) + ": " + c.problem);
        const fs::path content = dir / "content";
        fs::remove_all(content);
        // Removing the data makes each case a first run again; otherwise a later case would start
        // on what an earlier one stored.
        fs::remove_all(dir / "data");
        fs::copy(fs::path(LOOM_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
        c.damage(content / c.file);
        const RunResult run =
            Run("--headless --frames 3 --dump-ui 0:" + File("first.json") + " --content-dir " + content.string());
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_NE(run.err.find("loom: bad content: " + (content / c.file).string() + ": " + c.problem + "\n"),
                  std::string::npos)
            << run.err;
        // The dump was asked for at frame 0, the earliest there is, so a missing file shows that
        // start-up ended before any screen could be dumped.
        EXPECT_FALSE(fs::exists(File("first.json"))) << "no screen was shown";
    }
}
