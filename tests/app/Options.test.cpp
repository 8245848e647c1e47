/*
 * Checks how command-line arguments become an Options value and how the text of an input script
 * becomes events grouped by frame. Both parsers are driven through static calls on in-memory input
 * and hand back a value or throw, so the tests share no state and can run in any order. Good input
 * is compared field by field; bad input sits in tables that pair it with the exact message, so
 * rewording an error means changing its row here. The last test feeds in oversized text and
 * special files, and it alone creates anything on disk.
 */
#include "app/Options.h"

#include "app/InputScript.h"
#include "tests/support/TempPath.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

using namespace Loom;

TEST(Options, ParsesEveryFlagInBothForms) {
    // One parse mixes "--flag value" with "--flag=value", so a value taken from the wrong argument
    // would shift the fields checked below. With 60 frames the last one is 59, the highest frame a
    // screenshot may ask for.
    const Options o =
        Options::Parse({"--headless", "--frames", "60", "--fixed-dt=0.02", "--screenshot", "0:a.png",
                        "--screenshot=59:dir/b.png", "--dump-ui", "30:ui.json", "--dump-ui=31:u2.json", "--window",
                        "300x500", "--safe-area", "0,40,300,420", "--script", "in.txt", "--scene", "Gameplay"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 60);
    EXPECT_FLOAT_EQ(*o.fixedDt, 0.02f);
    // Both spellings add to one list, in command-line order. "59:dir/b.png" splits at the colon
    // into frame 59 and a path that keeps its folder.
    EXPECT_EQ(o.screenshots, (std::vector<ScreenshotRequest>{{0, "a.png"}, {59, "dir/b.png"}}));
    EXPECT_EQ(o.uiDumps, (std::vector<ScreenshotRequest>{{30, "ui.json"}, {31, "u2.json"}}));
    EXPECT_EQ(o.windowWidth, 300);
    EXPECT_EQ(o.windowHeight, 500);
    // The area fits the 300x500 window given in the same call: 0 + 300 reaches the right edge and
    // 40 + 420 = 460 stays above 500.
    EXPECT_EQ(o.safeArea, (Rect{0, 40, 300, 420}));
    // A safe area reaching exactly to the window's edges is inside it (one pixel more is refused).
    EXPECT_EQ(Options::Parse({"--safe-area", "0,0,540,960"}).safeArea, (Rect{0, 0, 540, 960}));
    // The area comes before the window here and touches its bottom edge, 40 + 420 = 460. It would
    // fit the default 540x960 too, so it is the refused 421-high row in the table below that
    // proves the final window size is used.
    EXPECT_EQ(Options::Parse({"--safe-area", "0,40,300,420", "--window", "300x460"}).safeArea, (Rect{0, 40, 300, 420}));
    EXPECT_EQ(o.script, "in.txt");
    EXPECT_EQ(o.scene, "Gameplay");
    EXPECT_FALSE(o.noAnalytics);
    EXPECT_TRUE(Options::Parse({"--no-analytics"}).noAnalytics);
    // A link as the desktop passes it, anywhere among the flags; the longest taken is 2048 characters.
    const Options linked = Options::Parse({"--headless", "loom://open?origin=promo", "--notification-click=403"});
    // The link is recognised by its form and needs no flag before it; the flags on either side of
    // it still parse.
    EXPECT_EQ(linked.link, "loom://open?origin=promo");
    EXPECT_EQ(linked.notificationClick, 403);
    // The scheme matches in any letter case, and the link is stored as typed, not lowered.
    EXPECT_EQ(Options::Parse({"LOOM://x"}).link, "LOOM://x");
    const std::string longest = "loom://" + std::string(MAX_LINK_LENGTH - 7, 'a');
    EXPECT_EQ(Options::Parse({longest}).link, longest);
    EXPECT_FALSE(Options::Parse({}).link);
}

TEST(Options, FoldersAndRemoteConfiguration) {
    const Options o = Options::Parse({"--data-dir", "/tmp/save", "--content-dir=/opt/content", "--remote-config",
                                      "https://example.invalid/remote.json"});
    EXPECT_EQ(o.dataDir, "/tmp/save");
    EXPECT_EQ(o.contentDir, "/opt/content");
    EXPECT_EQ(o.remoteConfig, "https://example.invalid/remote.json");
    // Unset options stay empty instead of holding a default, which lets the start-up code tell
    // "not given" from a given value such as seed 0.
    const Options unset = Options::Parse({});
    EXPECT_FALSE(unset.dataDir); // resolved from the environment at start-up
    EXPECT_FALSE(unset.remoteConfig);
    EXPECT_FALSE(unset.seed); // seeded from the clock at start-up
    // A value may begin with a dash: the argument after --seed is taken as its value, not as
    // another flag. Both ends of the 32-bit range are accepted, and 2147483648 is refused in the
    // table below.
    EXPECT_EQ(Options::Parse({"--seed", "-2147483648"}).seed, INT32_MIN);
    EXPECT_EQ(Options::Parse({"--seed=2147483647"}).seed, INT32_MAX);
    EXPECT_FALSE(unset.now); // the system clock
    // Seconds may be left out of the time and then count as zero, so 09:30Z equals 09:30:00Z.
    EXPECT_EQ(Options::Parse({"--now", "2027-03-01T09:30Z"}).now, WallClock::ParseIso8601("2027-03-01T09:30:00Z"));
}

TEST(Options, DefaultsAndTimeStep) {
    const Options windowed = Options::Parse({});
    EXPECT_EQ(windowed.scene, ""); // the player's start-up
    EXPECT_FLOAT_EQ(windowed.dependencyTimeout, 5.0f);
    // Both ends of the range 0 to 600 are legal, so zero must not be treated as "not given" and
    // replaced by the default 5. The refused neighbours are -0.5 and 600.5.
    EXPECT_FLOAT_EQ(Options::Parse({"--dependency-timeout", "0"}).dependencyTimeout, 0.0f);
    EXPECT_FLOAT_EQ(Options::Parse({"--dependency-timeout=600"}).dependencyTimeout, 600.0f);
    EXPECT_EQ(windowed.windowWidth, 540);
    EXPECT_EQ(windowed.windowHeight, 960);
    // An empty result tells the caller to measure time itself; a held value is the step in seconds
    // for each frame.
    EXPECT_FALSE(windowed.DeltaTime()); // real time
    // Headless mode has a fixed step of 1/60 s even when none is asked for; an explicit
    // --fixed-dt, as in the next check, replaces it.
    EXPECT_FLOAT_EQ(*Options::Parse({"--headless"}).DeltaTime(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(*Options::Parse({"--headless", "--fixed-dt", "0.5"}).DeltaTime(), 0.5f);
    // An unpaced window steps fixed game time, so it runs faster than real time, not slower.
    EXPECT_FALSE(windowed.unpaced);
    EXPECT_FLOAT_EQ(*Options::Parse({"--unpaced"}).DeltaTime(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(*Options::Parse({"--unpaced", "--fixed-dt=0.05"}).DeltaTime(), 0.05f);
    EXPECT_TRUE(Options::Parse({"--help"}).help);
    EXPECT_TRUE(Options::Parse({"--version"}).version);
}

TEST(Options, BadCommandLinesNameTheProblem) {
    // Each row holds the arguments and the whole expected message. Range rows sit one step past a
    // limit: x 1 + width 540 = 541 leaves a 540 window, and 0.5 + 300 = 300.5 leaves a 300 one,
    // which shows that fractions are compared unrounded. The -h row shows that a short spelling
    // counts as its long flag, and the overlong link row that the message quotes just the
    // beginning of a long argument.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--fly"}, "loom: unknown option '--fly' (see --help)"},
        {{"--frames"}, "loom: --frames needs a value (see --help)"},
        {{"--frames", "0"}, "loom: bad value '0' for --frames: expected a whole number of frames, 1 or more"},
        {{"--frames", "12x"}, "loom: bad value '12x' for --frames: expected a whole number of frames, 1 or more"},
        {{"--fixed-dt", "-1"},
         "loom: bad value '-1' for --fixed-dt: expected seconds per frame, more than 0 and at most 1"},
        {{"--fixed-dt", "nan"},
         "loom: bad value 'nan' for --fixed-dt: expected seconds per frame, more than 0 and at most 1"},
        {{"--screenshot", "a.png"},
         "loom: bad value 'a.png' for --screenshot: expected FRAME:FILE.png with FRAME 0 or more"},
        {{"--screenshot", "3:a.jpg"},
         "loom: bad value '3:a.jpg' for --screenshot: expected FRAME:FILE.png with FRAME 0 or more"},
        {{"--window", "540"}, "loom: bad value '540' for --window: expected WIDTHxHEIGHT in pixels, each 16 to 8192"},
        {{"--window", "0x960"},
         "loom: bad value '0x960' for --window: expected WIDTHxHEIGHT in pixels, each 16 to 8192"},
        {{"--safe-area", "0,0,10"},
         "loom: bad value '0,0,10' for --safe-area: expected x,y,width,height in screen pixels from the top-left "
         "corner"},
        {{"--safe-area", "0,0,10,"},
         "loom: bad value '0,0,10,' for --safe-area: expected x,y,width,height in screen pixels from the top-left "
         "corner"},
        // The area must lie inside the window, whichever flag comes first; its edge is inside.
        {{"--safe-area", "0,0,540,961"},
         "loom: bad value '0,0,540,961' for --safe-area: expected an area inside the 540x960 window"},
        {{"--safe-area", "1,0,540,960"},
         "loom: bad value '1,0,540,960' for --safe-area: expected an area inside the 540x960 window"},
        {{"--safe-area", "0,40,300,421", "--window", "300x460"},
         "loom: bad value '0,40,300,421' for --safe-area: expected an area inside the 300x460 window"},
        {{"--window", "300x460", "--safe-area", "0.5,40,300,420"},
         "loom: bad value '0.5,40,300,420' for --safe-area: expected an area inside the 300x460 window"},
        {{"--headless=yes"}, "loom: --headless takes no value"},
        {{"--no-analytics=1"}, "loom: --no-analytics takes no value"},
        {{"--unpaced=yes"}, "loom: --unpaced takes no value"},
        {{"--data-dir="}, "loom: bad value '' for --data-dir: expected a folder"},
        {{"--remote-config", "config.json"},
         "loom: bad value 'config.json' for --remote-config: expected an http://, https:// or file:// URL"},
        {{"--remote-config", "file://"},
         "loom: bad value 'file://' for --remote-config: expected an http://, https:// or file:// URL"},
        {{"--remote-config", "ftp://host/c.json"},
         "loom: bad value 'ftp://host/c.json' for --remote-config: expected an http://, https:// or file:// URL"},
        {{"--seed", "2147483648"},
         "loom: bad value '2147483648' for --seed: expected a whole number from -2147483648 to 2147483647"},
        {{"--dependency-timeout", "-0.5"},
         "loom: bad value '-0.5' for --dependency-timeout: expected seconds, 0 to 600"},
        {{"--dependency-timeout", "600.5"},
         "loom: bad value '600.5' for --dependency-timeout: expected seconds, 0 to 600"},
        {{"--seed", "7s"}, "loom: bad value '7s' for --seed: expected a whole number from -2147483648 to 2147483647"},
        {{"--now", "2027-02-30"},
         "loom: bad value '2027-02-30' for --now: expected an ISO-8601 date or time such as 2027-03-01 or "
         "2027-03-01T09:30:00Z"},
        {{"--frames", "10", "--screenshot", "10:a.png"},
         "loom: --screenshot 10:a.png is never reached: --frames 10 runs frames 0 to 9"},
        {{"--dump-ui", "3:ui.png"},
         "loom: bad value '3:ui.png' for --dump-ui: expected FRAME:FILE.json with FRAME 0 or more"},
        {{"--frames", "10", "--dump-ui", "10:ui.json"},
         "loom: --dump-ui 10:ui.json is never reached: --frames 10 runs frames 0 to 9"},
        // A flag given twice, in either spelling, is refused rather than one value silently winning.
        {{"--frames", "10", "--frames=20"},
         "loom: --frames is given twice (only --screenshot and --dump-ui may be repeated)"},
        {{"--seed=1", "--seed", "1"}, "loom: --seed is given twice (only --screenshot and --dump-ui may be repeated)"},
        {{"--headless", "--headless"},
         "loom: --headless is given twice (only --screenshot and --dump-ui may be repeated)"},
        {{"-h", "--help"}, "loom: --help is given twice (only --screenshot and --dump-ui may be repeated)"},
        {{"--version=1"}, "loom: --version takes no value"},
        {{"open?origin=x"},
         "loom: unexpected argument 'open?origin=x' (a link must be loom://…, at most 2048 "
         "printable characters; see --help)"},
        {{"loom://"},
         "loom: unexpected argument 'loom://' (a link must be loom://…, at most 2048 printable "
         "characters; see --help)"},
        {{"loom://open\n?origin=x"},
         "loom: unexpected argument 'loom://open\n?origin=x' (a link must be loom://…, at "
         "most 2048 printable characters; see --help)"},
        {{"loom://" + std::string(MAX_LINK_LENGTH - 6, 'a')},
         "loom: unexpected argument 'loom://aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa' (a link must be loom://…, at most 2048 "
         "printable characters; see --help)"},
        {{"loom://a", "loom://b"}, "loom: only one loom:// link may be given"},
        {{"--notification-click", "-1"},
         "loom: bad value '-1' for --notification-click: expected the general id of "
         "a notification (a whole number, 0 or more)"},
    };
    // A failed row is reported without ending the loop, so one run shows every row that no longer
    // matches.
    for (const auto& [args, message] : cases) {
        try {
            Options::Parse(args);
            // Reached when Parse returns instead of throwing. Printing args[0] relies on each row
            // having at least one argument.
            ADD_FAILURE() << "accepted " << args[0];
        } catch (const UsageError& e) {
            // The message is a std::string, so this compares the text and not two pointers.
            EXPECT_EQ(e.what(), message);
        }
    }
}

TEST(InputScript, ParsesEventsByFrameInFileOrder) {
    // Comment and blank lines give no events. Frames 3, 5, 7 and 9 have two lines each, to show
    // that events of one frame are kept together in file order.
    std::istringstream in("# a drag\n"
                          "3 down 10 20\n"
                          "3 move 15.5 20\n"
                          "\n"
                          "4 up 30 20\n"
                          "5 down 1 1 right\n"
                          "5 up 1 1 middle\n"
                          "7 key back\n"
                          "7 key 4\n"
                          "8 wheel -1.5\n"
                          "9 tap Gallery/Item 12 \n"
                          "9 tap Play\n");
    const InputScript script = InputScript::Parse(in, "drag.txt");
    using Kind = PlatformEvent::Kind;
    // This has to be an ASSERT: the lines below index both elements, and reading past a shorter
    // list would be undefined behaviour.
    ASSERT_EQ(script.EventsAt(3).size(), 2u);
    EXPECT_EQ(script.EventsAt(3)[0].kind, Kind::PointerDown);
    EXPECT_EQ(script.EventsAt(3)[1].kind, Kind::PointerMove);
    EXPECT_EQ(script.EventsAt(3)[1].position, (Vector2{15.5f, 20}));
    EXPECT_EQ(script.EventsAt(4)[0].kind, Kind::PointerUp);
    EXPECT_EQ(script.EventsAt(7)[0].kind, Kind::Back);
    // A digit key carries its value in number, while "key back" on the same frame becomes an event
    // kind of its own.
    EXPECT_EQ(script.EventsAt(7)[1].number, 4);
    EXPECT_FLOAT_EQ(script.EventsAt(8)[0].wheel, -1.5f);
    EXPECT_EQ(script.EventsAt(4)[0].button, 0) << "the left button unless named";
    ASSERT_EQ(script.EventsAt(5).size(), 2u);
    // Buttons are numbered 0 for left, 1 for right and 2 for middle.
    EXPECT_EQ(script.EventsAt(5)[0].button, 1);
    EXPECT_EQ(script.EventsAt(5)[1].button, 2);
    // A frame with no lines gives an empty list, even between frames that have some, so a caller
    // can ask for each frame in turn.
    EXPECT_TRUE(script.EventsAt(6).empty());
    // Taps are kept apart from the pointer events because they name an element instead of a
    // position. The space inside "Gallery/Item 12" stays, and the one after it is trimmed.
    EXPECT_EQ(script.TapsAt(9), (std::vector<std::string>{"Gallery/Item 12", "Play"})) << "names may hold spaces";
    // Frame 9 holds nothing but taps, so the last frame must take taps into account as well as
    // events; otherwise the answer would be 8.
    EXPECT_EQ(script.LastFrame(), 9);
}

TEST(InputScript, ErrorsNameFileAndLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"x down 1 2", "s.txt:1: expected a frame number (0 or more), got 'x'"},
        {"-1 down 1 2", "s.txt:1: expected a frame number (0 or more), got '-1'"},
        {"\n2 down 1", "s.txt:2: 'down' needs X Y in screen pixels"},
        {"2 swipe 1 2", "s.txt:1: unknown event 'swipe' (expected down, move, up, key, wheel or tap)"},
        {"2 tap  ", "s.txt:1: 'tap' needs the name of an interface element"},
        {"2 key home", "s.txt:1: unknown key 'home' (expected back or 0..9)"},
        {"2 up 1 2 3", "s.txt:1: unknown mouse button '3' (expected left, right or middle)"},
        {"2 up 1 2 right 3", "s.txt:1: unexpected '3' at the end of the line"},
    };
    for (const auto& [text, message] : cases) {
        std::istringstream in(text);
        try {
            InputScript::Parse(in, "s.txt");
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
    // Load takes a path, not a stream, and a file that cannot be found throws too instead of
    // giving an empty script.
    EXPECT_THROW(InputScript::Load("/nonexistent/script.txt"), std::runtime_error);
}

// A wrong file fed as a script must not fill memory or block before it is refused: a line is read
// up to its cap and no further, the whole script likewise, and only regular files are read.
TEST(InputScript, LinesAndScriptsAreCappedAndOnlyRegularFilesAreRead) {
    // Turns both outcomes into text, so acceptance and refusal can be checked with the same
    // EXPECT_EQ.
    const auto parse = [](const std::string& text) {
        std::istringstream in(text);
        try {
            InputScript::Parse(in, "s.txt");
        } catch (const std::runtime_error& e) {
            // Copied into a string because the text belongs to the exception, which is gone once
            // the handler ends.
            return std::string(e.what());
        }
        return std::string("(accepted)");
    };
    const std::size_t line = InputScript::MAX_LINE_BYTES;
    // The hash and line - 1 letters make exactly the longest line; its newline is not counted.
    // Filling it as a comment means that length is the one thing that could be refused.
    EXPECT_EQ(parse("1 key back\n#" + std::string(line - 1, 'x') + "\n"), "(accepted)");
    EXPECT_EQ(parse("1 key back\n#" + std::string(line, 'x') + "\n"),
              "s.txt:2: a line longer than " + std::to_string(line) + " bytes");
    EXPECT_EQ(parse("#" + std::string(line - 1, 'x')), "(accepted)") << "the last line needs no newline";
    // Lines of the longest length, up to the script's cap exactly, then one byte more.
    std::string full;
    // Each row is 1 + (line - 2) + 1 = line bytes with its newline, which does count towards the
    // size of the script.
    while (full.size() < InputScript::MAX_SCRIPT_BYTES)
        full += "#" + std::string(line - 2, 'x') + "\n";
    // The loop lands exactly on the cap only if the cap is a multiple of the line length. If the
    // constants change so that it is not, this stops the test before the two checks below lose
    // their meaning.
    ASSERT_EQ(full.size(), InputScript::MAX_SCRIPT_BYTES);
    EXPECT_EQ(parse(full), "(accepted)");
    // The text holds full.size() / line complete lines, so the extra newline is on the line after
    // them, hence the + 1.
    EXPECT_EQ(parse(full + "\n"),
              "s.txt:" + std::to_string(full.size() / line + 1) + ": the script is longer than 16 MiB");

    const auto dir = LoomTest::UniqueTempPath("loom-script");
    std::filesystem::create_directories(dir);
    const auto fifo = dir / "script.txt";
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a Load
    // that opened it before checking its type would hang the test. Without the pipe the loop would
    // meet a missing file instead, so failure to create it ends the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // /dev/zero is the opposite case: it opens at once, but it never ends and never yields a
    // newline.
    for (const std::string path : {fifo.string(), std::string("/dev/zero")}) {
        try {
            InputScript::Load(path);
            ADD_FAILURE() << "read " << path;
        } catch (const std::runtime_error& e) {
            // The whole message is compared, so a refusal for another reason, such as a line over
            // the cap, does not pass.
            EXPECT_EQ(std::string(e.what()), "Cannot read script '" + path + "': it is not a regular file");
        }
    }
    // Failures inside the loop do not end the test, so the folder and its pipe are still removed
    // after them.
    std::filesystem::remove_all(dir);
}
