/*
 * Turns a text of timed input into two maps keyed by frame, one of platform events and one of
 * element names to tap, which the per-frame lookups then read. Load vets the path and opens the
 * file; Parse pulls capped lines from the stream and sorts them into the maps. The first bad line
 * throws, so a caller gets a whole script or none.
 */
#include "app/InputScript.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace Loom {

namespace {
// One line of at most `maxLine` bytes (its newline not counted); false at the end of the input.
// A longer line is refused as soon as it passes the cap, never read whole.
bool ReadLine(std::istream& in, std::string& line, std::size_t maxLine, std::size_t& total, std::size_t maxTotal,
              const std::function<std::runtime_error(const std::string&)>& fail) {
    // Bytes come straight from the stream buffer, so the stream's own state flags are not updated
    // and the return value alone marks the end. `total` belongs to the caller and runs on across
    // calls, newlines included.
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    for (;;) {
        const int c = buffer->sbumpc();
        // A last line without a newline is still handed out; the next call then finds nothing and
        // returns false.
        if (c == std::char_traits<char>::eof())
            return !line.empty();
        if (++total > maxTotal)
            throw fail("the script is longer than " + std::to_string(maxTotal / (1024 * 1024)) + " MiB");
        if (c == '\n')
            return true;
        // Tested before the byte is stored: with a cap of 4096, a newline after 4096 bytes ends
        // the line, any other byte throws.
        if (line.size() == maxLine)
            throw fail("a line longer than " + std::to_string(maxLine) + " bytes");
        line.push_back(static_cast<char>(c));
    }
}
} // namespace

InputScript InputScript::Parse(std::istream& in, const std::string& name) {
    using Kind = PlatformEvent::Kind;
    InputScript script;
    std::string line;
    int lineNumber = 0;
    std::size_t total = 0;
    // ReadLine throws before the line is counted, hence the + 1: after two lines read, a third
    // that is too long is reported as 3.
    const auto failAt = [&](const std::string& what) {
        return std::runtime_error(name + ":" + std::to_string(lineNumber + 1) + ": " + what);
    };
    while (ReadLine(in, line, MAX_LINE_BYTES, total, MAX_SCRIPT_BYTES, failAt)) {
        ++lineNumber;
        const auto fail = [&](const std::string& what) {
            return std::runtime_error(name + ":" + std::to_string(lineNumber) + ": " + what);
        };
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first.starts_with("#"))
            continue;
        // `used` stays 0 when stoi throws, on a word or on a number too big for int, so the length
        // test refuses both. For "12a" it is 2 against a length of 3, refused too.
        std::size_t used = 0;
        int frame = -1;
        try {
            frame = std::stoi(first, &used);
        } catch (const std::exception&) {
        }
        if (used != first.size() || frame < 0)
            throw fail("expected a frame number (0 or more), got '" + first + "'");
        std::string verb;
        words >> verb;
        PlatformEvent event;
        if (verb == "down" || verb == "move" || verb == "up") {
            float x = 0, y = 0;
            if (!(words >> x >> y))
                throw fail("'" + verb + "' needs X Y in screen pixels");
            const Kind kind = verb == "down" ? Kind::PointerDown : verb == "up" ? Kind::PointerUp : Kind::PointerMove;
            // The mouse button may follow: left (the default), right or middle.
            int button = 0;
            std::string buttonWord;
            if (words >> buttonWord) {
                if (buttonWord == "left")
                    button = 0;
                else if (buttonWord == "right")
                    button = 1;
                else if (buttonWord == "middle")
                    button = 2;
                else
                    throw fail("unknown mouse button '" + buttonWord + "' (expected left, right or middle)");
            }
            event = PlatformEvent::Pointer(kind, {x, y}, 0, button);
        } else if (verb == "key") {
            std::string key;
            words >> key;
            if (key == "back")
                event = PlatformEvent::Of(Kind::Back);
            else if (key.size() == 1 && key[0] >= '0' && key[0] <= '9')
                event = PlatformEvent::Number(key[0] - '0');
            else
                throw fail("unknown key '" + key + "' (expected back or 0..9)");
        } else if (verb == "wheel") {
            float amount = 0;
            if (!(words >> amount))
                throw fail("'wheel' needs an amount");
            event = PlatformEvent::WheelBy(amount);
        } else if (verb == "tap") {
            std::string name;
            std::getline(words, name);
            // Inner spaces belong to the name, and the carriage return of a Windows line end is
            // cut: "5 tap Play Now" gives "Play Now".
            const auto first = name.find_first_not_of(" \t");
            const auto last = name.find_last_not_of(" \t\r");
            if (first == std::string::npos)
                throw fail("'tap' needs the name of an interface element");
            script.taps[frame].push_back(name.substr(first, last - first + 1));
            continue;
        } else {
            throw fail("unknown event '" + verb + "' (expected down, move, up, key, wheel or tap)");
        }
        // Taps have left the loop body by now; for the other verbs a leftover word, as in "5 wheel
        // 1 2", refuses the line.
        std::string extra;
        if (words >> extra)
            throw fail("unexpected '" + extra + "' at the end of the line");
        script.events[frame].push_back(event);
    }
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    std::error_code error;
    // With the error code passed, a missing path does not throw here: it gets through both checks
    // and fails at the open below.
    const auto status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status))
        throw std::runtime_error("Cannot read script '" + path + "': it is a folder, not a file");
    // A named pipe would block start-up until written to, a device such as /dev/zero never ends.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw std::runtime_error("Cannot read script '" + path + "': it is not a regular file");
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("Cannot read script '" + path + "'");
    return Parse(in, path);
}

const std::vector<std::string>& InputScript::TapsAt(int frame) const {
    // A shared empty list lets a frame without entries be answered with a reference, and nothing
    // is added to the map.
    static const std::vector<std::string> none;
    const auto it = taps.find(frame);
    return it == taps.end() ? none : it->second;
}

const std::vector<PlatformEvent>& InputScript::EventsAt(int frame) const {
    static const std::vector<PlatformEvent> none;
    const auto it = events.find(frame);
    return it == events.end() ? none : it->second;
}

} // namespace Loom
