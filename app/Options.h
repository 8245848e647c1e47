#pragma once

#include "engine/app/WallClock.h"
#include "engine/base/Rect.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Loom {

// A bad command line; the message is printed as it is and the program exits with code 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The longest link taken on the command line.
inline constexpr std::size_t MAX_LINK_LENGTH = 2048;

struct ScreenshotRequest {
    int frame = 0; // 0-based: taken after frame `frame` has been drawn
    std::string file;
    bool operator==(const ScreenshotRequest&) const = default;
};

// The command line of the loom program.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<int> frames;    // stop after this many frames; unset = until quit
    std::optional<float> fixedDt; // game seconds per frame; headless defaults to 1/60
    std::vector<ScreenshotRequest> screenshots;
    std::vector<ScreenshotRequest> uiDumps; // --dump-ui FRAME:FILE.json, the interface tree after that frame
    int windowWidth = 540;
    int windowHeight = 960;
    std::optional<Rect> safeArea; // x, y of its top-left corner, in screen pixels
    std::optional<std::string> script;
    // Empty: the game as a player starts it (consent on the first run, the splash screen, the board
    // in its tab). A name starts that scene directly, for development and tests.
    std::string scene;
    float dependencyTimeout = 5.0f;           // --dependency-timeout: real seconds for the remote check
    std::optional<std::pair<int, int>> level; // --level PACK:LEVEL
    bool autoplay = false;
    std::optional<std::string> contentDir;
    std::optional<std::string> dataDir;      // else $LOOM_DATA_DIR, $XDG_DATA_HOME/loom, ~/.local/share/loom
    std::optional<std::string> remoteConfig; // else $LOOM_REMOTE_CONFIG
    bool recordHaptics = false;              // --record-haptics: pulses logged, not played
    std::optional<std::string> locale;       // --locale CODE: the run's language
    std::optional<std::int32_t> seed;        // the shared random source's seed; unset = from the clock
    bool noAnalytics = false;                // --no-analytics: no analytics.jsonl is written
    // --now ISO-8601: the calendar clock the game reads starts at this instant.
    std::optional<WallClock::TimePoint> now;
    // --sync-dir DIR: the folder a sync service shares between machines, where the save is kept too.
    std::optional<std::string> syncDir;
    // --unpaced: each frame follows the last as soon as it is drawn (no wait for the display's
    // refresh or the frame rate), one fixed time step a frame: a window run faster than real time.
    bool unpaced = false;
    // A "loom://…" address the game was opened with (the desktop passes it as an argument).
    std::optional<std::string> link;
    // --notification-click ID: the game starts as if opened from the notification of that general id.
    std::optional<int> notificationClick;

    // Game seconds per frame, or nullopt for real time (windowed without --fixed-dt or --unpaced).
    std::optional<float> DeltaTime() const;

    // Throws UsageError naming the flag and what was wrong.
    static Options Parse(const std::vector<std::string>& args);
    static std::string HelpText();
};

} // namespace Loom
