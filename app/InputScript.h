#pragma once

#include "engine/sdl/PlatformEvent.h"

#include <cstddef>
#include <istream>
#include <map>
#include <string>
#include <vector>

namespace Loom {

// Input played back at given frames: a text file with one event a line,
//   FRAME down X Y | FRAME move X Y | FRAME up X Y   (screen pixels from the top-left corner)
//   FRAME key back | FRAME key 0..9 | FRAME wheel AMOUNT
//   FRAME tap NAME   (a press and release at the centre of the visible interface element with that
//                    name or name path; the rest of the line is the name; after the frame's other events)
// Blank lines and lines starting with '#' are skipped. Events of one frame keep their file order.
class InputScript {
public:
    // A script is a few thousand short lines at most; the caps keep a wrong file (a device, a
    // huge line) from filling memory before it is refused.
    static constexpr std::size_t MAX_SCRIPT_BYTES = 16u << 20;
    static constexpr std::size_t MAX_LINE_BYTES = 4096;

    // Throws std::runtime_error "<name>:<line>: <what was wrong>", also for a line longer than
    // MAX_LINE_BYTES or a script longer than MAX_SCRIPT_BYTES. Anything but a regular file is refused.
    static InputScript Parse(std::istream& in, const std::string& name);
    static InputScript Load(const std::string& path);

    // The events to deliver at the start of 0-based frame `frame`.
    const std::vector<PlatformEvent>& EventsAt(int frame) const;
    // The names tapped at the start of `frame`, in file order.
    const std::vector<std::string>& TapsAt(int frame) const;
    int LastFrame() const {
        const int e = events.empty() ? -1 : events.rbegin()->first;
        const int t = taps.empty() ? -1 : taps.rbegin()->first;
        return e > t ? e : t;
    }

private:
    std::map<int, std::vector<PlatformEvent>> events;
    std::map<int, std::vector<std::string>> taps;
};

} // namespace Loom
