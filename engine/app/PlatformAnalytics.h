#pragma once

#include "engine/base/OrderedMap.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

namespace Loom {

// What the platform answers to a custom event.
enum class AnalyticsResult { Ok, NotInitialized, AnalyticsDisabled, InvalidData, WriteFailed };
const char* ToString(AnalyticsResult result);

using AnalyticsValue = std::variant<std::string, std::int32_t, float, bool>;
using AnalyticsParameters = OrderedMap<std::string, AnalyticsValue>;

// The platform's built-in analytics: custom events, each with a name and a parameter map, kept as
// one JSON object a line ({"event":…,"parameters":{…},"timestamp":"2026-12-24T06:50:00.125Z"},
// UTC) in a file the program names at start-up (analytics.jsonl in the data folder). Every line
// is handed to the system in one write as soon as its event arrives, so a killed process loses
// at most the line being written; a line left unfinished by an earlier crash is ended before the
// next one. The file does not grow without bound: once the next line would take it past the
// rotation size, it becomes the one older file beside it (analytics.1.jsonl, replacing the one
// before) and a fresh file starts, so the newest events are always kept. Main thread only.
class PlatformAnalytics {
public:
    // 8 MiB a file (about 40000 events): with the one older file at most 16 MiB on the device.
    static constexpr std::uintmax_t DEFAULT_ROTATION_BYTES = 8u << 20;
    // The size past which the file is rotated; 0 or less restores the default (tests make it small).
    static void SetRotationBytes(std::uintmax_t bytes);
    // The older file a rotation keeps: "analytics.jsonl" gives "analytics.1.jsonl".
    static std::filesystem::path RotatedFile(const std::filesystem::path& file);

    // Events go to the end of this file from now on; it and its folder are made with the first
    // event. Closes a file named before.
    static void Open(const std::filesystem::path& file);
    // Closes the file; later events answer NotInitialized until the next Open.
    static void Close();
    // Switched off, events are refused with AnalyticsDisabled and nothing is written.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Writes one event line. An empty name, a name or string that is not UTF-8 and a float that
    // is not finite are InvalidData; a file that cannot be made or written is WriteFailed.
    static AnalyticsResult CustomEvent(std::string_view eventName, const AnalyticsParameters& parameters);

    // The clock of the timestamps; an empty function restores the system clock (tests pin it).
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static void SetClock(Clock clock);

    // "2026-12-24T06:50:00.125Z": the UTC time in ISO 8601 with milliseconds.
    static std::string UtcTimestamp(std::chrono::system_clock::time_point time);
};

} // namespace Loom
