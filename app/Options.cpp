/*
 * Turns the command line into one Options value, or throws UsageError at the first thing it cannot
 * accept. Parse walks the arguments once; small lambdas fetch or forbid a flag's value, and the
 * helpers above it turn text into numbers, lists and checked links. Rules that tie two flags
 * together wait until the walk is over, since flags may come in any order. File and folder names
 * are stored as given, without a look at the disk.
 */
#include "app/Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <set>
#include <sstream>

namespace Loom {

namespace {

// The whole text must be the number: "60" passes, while "", " 60", "+60" and "60x" give nullopt,
// as does a value that does not fit T. from_chars ignores the locale, so the decimal point is a
// dot everywhere. For float it also accepts "inf" and "nan", which is why callers test isfinite.
template <typename T> std::optional<T> Number(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// getline reports no empty part after a trailing separator, so it is added by hand: "1,2,3," gives
// four parts, the last one empty, and a caller counting parts can see the stray comma.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    if (!text.empty() && text.back() == separator)
        parts.push_back("");
    return parts;
}

// The schemes the remote configuration is fetched over, with something after the scheme.
bool IsRemoteConfigUrl(const std::string& url) {
    for (const char* scheme : {"http://", "https://", "file://"})
        if (url.starts_with(scheme) && url.size() > std::char_traits<char>::length(scheme))
            return true;
    return false;
}

// A link of the game's own scheme, as a desktop hands it over: printable, of sensible length.
bool IsGameLink(const std::string& argument) {
    if (argument.size() <= 7 || argument.size() > MAX_LINK_LENGTH)
        return false;
    std::string scheme = argument.substr(0, 7);
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "loom://")
        return false;
    // Control characters are refused. The cast lets bytes from 0x80 up, as in UTF-8 text, pass
    // even where char is signed and they would compare below 0x20.
    for (const char c : argument)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

// Returned rather than thrown, so that the `throw` stands at the call and the end of that path is
// plain there.
UsageError Bad(const std::string& flag, const std::string& value, const std::string& expected) {
    return UsageError("loom: bad value '" + value + "' for " + flag + ": expected " + expected);
}

} // namespace

// An explicit --fixed-dt wins. Headless and unpaced runs otherwise get 1/60 second a frame, so
// their game time does not depend on how fast frames are drawn. Empty means no fixed step.
std::optional<float> Options::DeltaTime() const {
    if (fixedDt)
        return fixedDt;
    if (headless || unpaced)
        return 1.0f / 60.0f;
    return std::nullopt;
}

Options Options::Parse(const std::vector<std::string>& args) {
    Options options;
    // Flags met so far, stored without their values and with -h as --help, so "--seed=1 --seed 2"
    // and "-h --help" both count as repeats.
    std::set<std::string> given;
    std::string safeAreaText; // as given, for its message
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        // The one argument that is not a flag: the link the game was opened with.
        if (!flag.starts_with("-")) {
            if (!IsGameLink(flag))
                throw UsageError("loom: unexpected argument '" + flag.substr(0, 40) +
                                 "' (a link must be loom://…, at most " + std::to_string(MAX_LINK_LENGTH) +
                                 " printable characters; see --help)");
            if (options.link)
                throw UsageError("loom: only one loom:// link may be given");
            options.link = flag;
            continue;
        }
        std::optional<std::string> inlineValue;
        // Cut at the first '=', so a value may hold more of them: "--data-dir=a=b" gives "a=b".
        // Single-dash arguments are not cut.
        if (const auto eq = flag.find('='); flag.starts_with("--") && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        // One value per flag: a second one would silently replace the first.
        if (flag != "--screenshot" && flag != "--dump-ui" && !given.insert(flag == "-h" ? "--help" : flag).second)
            throw UsageError("loom: " + flag + " is given twice (only --screenshot and --dump-ui may be repeated)");
        // Without an inline value this takes the next argument and moves `i` past it, so a branch
        // must call it once and keep the result. The next argument is taken whatever it looks
        // like: that makes "--seed -5" work, and "--script --headless" read a file named
        // "--headless". An inline value counts even when empty, as in "--scene=".
        const auto value = [&]() -> std::string {
            if (inlineValue)
                return *inlineValue;
            if (i + 1 >= args.size())
                throw UsageError("loom: " + flag + " needs a value (see --help)");
            return args[++i];
        };
        // A value that must not be empty; `expected` says what it names.
        const auto text = [&](const std::string& expected) {
            const std::string v = value();
            if (v.empty())
                throw Bad(flag, v, expected);
            return v;
        };
        // Flags without a value must call this, or "--headless=no" would switch headless on.
        const auto noValue = [&] {
            if (inlineValue)
                throw UsageError("loom: " + flag + " takes no value");
        };

        if (flag == "--help" || flag == "-h") {
            noValue();
            // Only recorded: the walk goes on, so a bad argument after --help still throws.
            options.help = true;
        } else if (flag == "--version") {
            noValue();
            options.version = true;
        } else if (flag == "--headless") {
            noValue();
            options.headless = true;
        } else if (flag == "--frames") {
            const std::string v = value();
            const auto n = Number<int>(v);
            if (!n || *n < 1)
                throw Bad(flag, v, "a whole number of frames, 1 or more");
            options.frames = *n;
        } else if (flag == "--fixed-dt") {
            const std::string v = value();
            const auto s = Number<float>(v);
            // The isfinite test is needed for "nan", which compares false with both bounds and
            // would otherwise get through.
            if (!s || !std::isfinite(*s) || *s <= 0.0f || *s > 1.0f)
                throw Bad(flag, v, "seconds per frame, more than 0 and at most 1");
            options.fixedDt = *s;
        } else if (flag == "--screenshot" || flag == "--dump-ui") {
            const std::string v = value();
            const std::string extension = flag == "--screenshot" ? ".png" : ".json";
            // Cut at the first colon, so the file name may hold others: "12:a:b.png" is frame 12
            // and file "a:b.png". Without a colon `frame` stays empty and the value is refused.
            // The size test below refuses a name that is nothing but the extension.
            const auto colon = v.find(':');
            const auto frame = colon == std::string::npos ? std::nullopt : Number<int>(v.substr(0, colon));
            const std::string file = colon == std::string::npos ? "" : v.substr(colon + 1);
            if (!frame || *frame < 0 || file.size() <= extension.size() || !file.ends_with(extension))
                throw Bad(flag, v, "FRAME:FILE" + extension + " with FRAME 0 or more");
            (flag == "--screenshot" ? options.screenshots : options.uiDumps).push_back({*frame, file});
        } else if (flag == "--window") {
            const std::string v = value();
            // "540x960" is cut at index 3 into 540 and 960. A second 'x' stays in the right half,
            // where Number refuses it.
            const auto x = v.find('x');
            const auto w = x == std::string::npos ? std::nullopt : Number<int>(v.substr(0, x));
            const auto h = x == std::string::npos ? std::nullopt : Number<int>(v.substr(x + 1));
            if (!w || !h || *w < 16 || *h < 16 || *w > 8192 || *h > 8192)
                throw Bad(flag, v, "WIDTHxHEIGHT in pixels, each 16 to 8192");
            options.windowWidth = *w;
            options.windowHeight = *h;
        } else if (flag == "--safe-area") {
            const std::string v = value();
            // Both counts are checked further down because text that is not a number is left out
            // of `numbers`: "1,a,2,3,4" has four numbers but five parts, and "1,2,3," has four
            // parts but three numbers. Each is refused.
            const auto parts = Split(v, ',');
            std::vector<float> numbers;
            for (const auto& part : parts)
                if (const auto n = Number<float>(part); n && std::isfinite(*n))
                    numbers.push_back(*n);
            if (parts.size() != 4 || numbers.size() != 4 || numbers[0] < 0 || numbers[1] < 0 || numbers[2] <= 0 ||
                numbers[3] <= 0)
                throw Bad(flag, v, "x,y,width,height in screen pixels from the top-left corner");
            options.safeArea = Rect{numbers[0], numbers[1], numbers[2], numbers[3]};
            safeAreaText = v;
        } else if (flag == "--script") {
            options.script = text("a file name");
        } else if (flag == "--scene") {
            options.scene = text("a scene name");
        } else if (flag == "--dependency-timeout") {
            const std::string v = value();
            // 0 is allowed, unlike for --fixed-dt: StartKernel then gives up on a check that is
            // not done at its first look.
            const auto s = Number<float>(v);
            if (!s || !std::isfinite(*s) || *s < 0.0f || *s > 600.0f)
                throw Bad(flag, v, "seconds, 0 to 600");
            options.dependencyTimeout = *s;
        } else if (flag == "--level") {
            const std::string v = value();
            // "666:3" is pack 666, level 3. In "1:2:3" the right half is "2:3", which is no
            // number, so the value is refused.
            const auto colon = v.find(':');
            const auto pack = colon == std::string::npos ? std::nullopt : Number<int>(v.substr(0, colon));
            const auto level = colon == std::string::npos ? std::nullopt : Number<int>(v.substr(colon + 1));
            if (!pack || !level || *pack < 0 || *level < 0)
                throw Bad(flag, v, "PACK:LEVEL with both 0 or more (the star pack is 666)");
            options.level = std::pair{*pack, *level};
        } else if (flag == "--autoplay") {
            noValue();
            options.autoplay = true;
        } else if (flag == "--no-analytics") {
            noValue();
            options.noAnalytics = true;
        } else if (flag == "--unpaced") {
            noValue();
            options.unpaced = true;
        } else if (flag == "--content-dir") {
            options.contentDir = text("a folder");
        } else if (flag == "--data-dir") {
            options.dataDir = text("a folder");
        } else if (flag == "--remote-config") {
            const std::string v = value();
            if (!IsRemoteConfigUrl(v))
                throw Bad(flag, v, "an http://, https:// or file:// URL");
            options.remoteConfig = v;
        } else if (flag == "--record-haptics") {
            noValue();
            options.recordHaptics = true;
        } else if (flag == "--locale") {
            // Letters, '-' and '_' only, at most 16 characters, the first a letter. The emptiness
            // test has to come first, since front() on an empty string is undefined.
            const std::string v = value();
            // A language code, maybe with a region: "de", "pt-BR", "zh_CN".
            const bool valid = !v.empty() && v.size() <= 16 && std::all_of(v.begin(), v.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
            }) && std::isalpha(static_cast<unsigned char>(v.front()));
            if (!valid)
                throw Bad(flag, v, "a language code such as de, ar or pt-BR");
            options.locale = v;
        } else if (flag == "--seed") {
            const std::string v = value();
            // The fixed 32-bit type sets the range: 2147483648 does not fit and is refused instead
            // of wrapping to a negative seed.
            const auto n = Number<std::int32_t>(v);
            if (!n)
                throw Bad(flag, v, "a whole number from -2147483648 to 2147483647");
            options.seed = *n;
        } else if (flag == "--sync-dir") {
            options.syncDir = text("a folder");
        } else if (flag == "--now") {
            const std::string v = value();
            // The parser's answer is stored first and tested after; an empty one throws, so `now`
            // is never silently left unset when the flag was given.
            options.now = WallClock::ParseIso8601(v);
            if (!options.now)
                throw Bad(flag, v, "an ISO-8601 date or time such as 2027-03-01 or 2027-03-01T09:30:00Z");
        } else if (flag == "--notification-click") {
            const std::string v = value();
            const auto n = Number<int>(v);
            if (!n || *n < 0)
                throw Bad(flag, v, "the general id of a notification (a whole number, 0 or more)");
            options.notificationClick = *n;
        } else {
            // Quotes args[i] rather than `flag`, so the message shows the argument as typed, with
            // any "=value". No value was fetched on this path, so `i` still points at it.
            throw UsageError("loom: unknown option '" + args[i] + "' (see --help)");
        }
    }
    // Checked once the window's size is known (it may come after): an area reaching past the
    // window would leave the screens drawn off it.
    if (options.safeArea && (options.safeArea->x + options.safeArea->width > options.windowWidth ||
                             options.safeArea->y + options.safeArea->height > options.windowHeight))
        throw Bad("--safe-area", safeAreaText,
                  "an area inside the " + std::to_string(options.windowWidth) + "x" +
                      std::to_string(options.windowHeight) + " window");
    // Done after the walk because --frames may follow the requests it limits. Frames count from 0:
    // with --frames 60 the last one is 59, so a screenshot at 59 passes and one at 60 is refused.
    // Without --frames there is no limit to check against.
    if (options.frames) {
        for (const auto* requests : {&options.screenshots, &options.uiDumps})
            for (const auto& shot : *requests)
                if (shot.frame >= *options.frames)
                    throw UsageError(
                        "loom: " + std::string(requests == &options.uiDumps ? "--dump-ui " : "--screenshot ") +
                        std::to_string(shot.frame) + ":" + shot.file + " is never reached: --frames " +
                        std::to_string(*options.frames) + " runs frames 0 to " + std::to_string(*options.frames - 1));
    }
    return options;
}

std::string Options::HelpText() {
    // Fixed text, not built from the parser: a flag, range or default that changes in Parse has to
    // be changed here by hand as well.
    return "Usage: loom [options] [loom://LINK]\n"
           "\n"
           "  --headless               draw offscreen with the software renderer (no display or audio needed)\n"
           "  --frames N               stop after N frames\n"
           "  --fixed-dt S             game seconds per frame (default: real time in a window, 1/60 headless\n"
           "                           or --unpaced)\n"
           "  --unpaced                draw each frame as soon as the last one is done, without waiting for\n"
           "                           the display's refresh or the frame rate: a window faster than real time\n"
           "  --screenshot FRAME:FILE.png\n"
           "                           write the screen after frame FRAME (0-based) as PNG; repeatable\n"
           "  --dump-ui FRAME:FILE.json\n"
           "                           write the visible interface tree after frame FRAME as JSON; repeatable\n"
           "  --window WxH             window size in pixels (default 540x960)\n"
           "  --safe-area x,y,w,h      simulate a notch: the safe area in pixels from the top-left corner\n"
           "  --script FILE            timed input, one event a line: FRAME down|move|up X Y [left|right|middle],\n"
           "                           FRAME key back|0..9, FRAME wheel AMOUNT (pixels from the top-left),\n"
           "                           FRAME tap NAME (press and release on the visible element NAME)\n"
           "  --scene NAME             start directly in a scene (Gameplay, LevelEditor, demo, ui-gallery), skipping\n"
           "                           consent and splash; by default the game starts as a player meets it\n"
           "  --level PACK:LEVEL       the level the board plays (default: a generated one)\n"
           "  --autoplay               solve the board through the pointer input, then log the win\n"
           "  --no-analytics           write no analytics events (default: analytics.jsonl in the data folder)\n"
           "  --content-dir DIR        authored content (default $LOOM_CONTENT_DIR, else content/ beside loom)\n"
           "  --data-dir DIR           saved data: prefs.sqlite3 and the rest (default $LOOM_DATA_DIR,\n"
           "                           else $XDG_DATA_HOME/loom, else ~/.local/share/loom)\n"
           "  --remote-config URL      remote configuration document, http(s):// or file://\n"
           "                           (default $LOOM_REMOTE_CONFIG; none: authored values only)\n"
           "  --dependency-timeout S   seconds start-up waits for the remote services' check (default 5)\n"
           "  --record-haptics         log each haptic pulse ([Haptics] Pulse KIND) instead of playing it\n"
           "                           (default: a game controller's rumble in a window, none headless)\n"
           "  --locale CODE            the language of this run (de, ar, ja, pt-BR…) in place of the\n"
           "                           desktop's (LC_ALL, LC_MESSAGES, LANG) and of the one chosen in the settings\n"
           "  --seed N                 seed the random source with N (a 32-bit integer) so generated\n"
           "                           boards repeat (default: a seed from the clock)\n"
           "  --sync-dir DIR           keep the save in DIR as Game.save too, merging a newer copy that\n"
           "                           another machine wrote there at start-up (default: the stored setting)\n"
           "  --now ISO-8601           the calendar clock the game reads starts there (2027-03-01,\n"
           "                           2027-03-01T09:30, ...Z or +02:00; default: the system clock)\n"
           "  --notification-click ID  start as if opened from the planned notification ID (its general id)\n"
           "  --version                print the program's version\n"
           "  --help                   show this text\n"
           "\n"
           "A value follows its flag as the next argument or after '=' (--frames 60, --frames=60).\n"
           "Each flag may be given once, except --screenshot and --dump-ui; a second one is refused.\n"
           "A loom:// link (as the desktop passes it) opens the game from that link; its origin= value\n"
           "becomes the install origin on the first start.\n";
}

} // namespace Loom
