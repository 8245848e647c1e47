/*
 * Appends analytics events to a file as lines of JSON. Open only remembers the path; the first
 * event that passes the checks opens the descriptor, which then stays open for later ones.
 * CustomEvent refuses bad input before touching the disk, builds the whole line in memory, rotates
 * the file if the line would not fit, and then writes it. All calls share one state without
 * locking, so they must stay on one thread.
 */
#include "engine/app/PlatformAnalytics.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <ctime>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace Loom {

namespace {

struct State {
    std::optional<std::filesystem::path> file;
    int descriptor = -1;
    bool enabled = true;
    PlatformAnalytics::Clock clock;
    std::uintmax_t rotationBytes = PlatformAnalytics::DEFAULT_ROTATION_BYTES;
};

State& Shared() {
    static State state;
    return state;
}

void CloseDescriptor(State& state) {
    if (state.descriptor >= 0)
        ::close(state.descriptor);
    // Back to -1 so that the next event opens the file again and a second close does nothing.
    state.descriptor = -1;
}

bool WriteAll(int descriptor, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(descriptor, bytes, size);
        // errno means something only after a negative return. An interrupted call wrote nothing
        // and is repeated.
        if (written < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, since retrying without progress could loop forever.
        if (written <= 0)
            return false;
        // A write may take only part of the bytes: 60 of 100 leaves 40, sent from the new
        // position.
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Opens the file for appending, making its folder. A last line that an earlier run left without
// its line break (killed while writing it) is ended first, so the next event starts a line.
int OpenForAppend(const std::filesystem::path& file) {
    // A failure to make the folder is not checked here, because the open below then fails and
    // reports it.
    std::error_code ignored;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ignored);
    // Read access is needed for the look at the last byte; O_APPEND puts each write at the end of
    // the file.
    const int descriptor = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return -1;
    struct stat info {};
    if (::fstat(descriptor, &info) == 0 && info.st_size > 0) {
        // Starts as a line break, and an empty file skips this block, so a new file gets no blank
        // first line.
        char last = '\n';
        if (::pread(descriptor, &last, 1, info.st_size - 1) == 1 && last != '\n' && !WriteAll(descriptor, "\n", 1)) {
            ::close(descriptor);
            return -1;
        }
    }
    return descriptor;
}

// Floats through their shortest text, so 0.1f is written 0.1.
nlohmann::ordered_json FloatJson(float value) {
    char text[32];
    // Widening 0.1f directly would give 0.10000000149011612; its shortest text "0.1" read back as
    // a double gives 0.1. The value must be finite, which CustomEvent checks first.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double widened = 0.0;
    std::from_chars(text, end, widened);
    return widened;
}

} // namespace

const char* ToString(AnalyticsResult result) {
    switch (result) {
    case AnalyticsResult::Ok:
        return "Ok";
    case AnalyticsResult::NotInitialized:
        return "NotInitialized";
    case AnalyticsResult::AnalyticsDisabled:
        return "AnalyticsDisabled";
    case AnalyticsResult::InvalidData:
        return "InvalidData";
    case AnalyticsResult::WriteFailed:
        return "WriteFailed";
    }
    return "Unknown";
}

void PlatformAnalytics::Open(const std::filesystem::path& file) {
    State& state = Shared();
    // The old descriptor has to go first, or later events would still be written to the previous
    // file.
    CloseDescriptor(state);
    state.file = file;
}

void PlatformAnalytics::Close() {
    State& state = Shared();
    CloseDescriptor(state);
    state.file.reset();
}

void PlatformAnalytics::SetEnabled(bool enabled) {
    Shared().enabled = enabled;
}

bool PlatformAnalytics::IsEnabled() {
    return Shared().enabled;
}

void PlatformAnalytics::SetRotationBytes(std::uintmax_t bytes) {
    Shared().rotationBytes = bytes > 0 ? bytes : DEFAULT_ROTATION_BYTES;
}

std::filesystem::path PlatformAnalytics::RotatedFile(const std::filesystem::path& file) {
    // Only the last extension is split off: "a.b.jsonl" gives "a.b.1.jsonl", and a name without
    // one, "log", gives "log.1".
    return file.parent_path() / (file.stem().string() + ".1" + file.extension().string());
}

void PlatformAnalytics::SetClock(Clock clock) {
    Shared().clock = std::move(clock);
}

std::string PlatformAnalytics::UtcTimestamp(std::chrono::system_clock::time_point time) {
    // floor rounds down even before 1970, so the fraction stays within 0 to 999: 250 ms before the
    // epoch is second -1 plus 750 ms.
    const auto millis = std::chrono::floor<std::chrono::milliseconds>(time);
    const auto seconds = std::chrono::floor<std::chrono::seconds>(millis);
    const std::time_t whole = std::chrono::system_clock::to_time_t(seconds);
    std::tm utc{};
    ::gmtime_r(&whole, &utc);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    const auto fraction = static_cast<int>((millis - seconds).count());
    char tail[8];
    std::snprintf(tail, sizeof tail, ".%03dZ", fraction);
    return std::string(text, length) + tail;
}

AnalyticsResult PlatformAnalytics::CustomEvent(std::string_view eventName, const AnalyticsParameters& parameters) {
    State& state = Shared();
    // Being disabled is answered first, even when no file is open.
    if (!state.enabled)
        return AnalyticsResult::AnalyticsDisabled;
    if (!state.file)
        return AnalyticsResult::NotInitialized;
    if (eventName.empty())
        return AnalyticsResult::InvalidData;

    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [name, value] : parameters) {
        // JSON has no form for infinity or NaN, so one such value refuses the whole event.
        if (const float* number = std::get_if<float>(&value); number != nullptr && !std::isfinite(*number))
            return AnalyticsResult::InvalidData;
        values[name] = std::visit(
            [](const auto& v) -> nlohmann::ordered_json {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
                    return FloatJson(v);
                else
                    return v;
            },
            value);
    }
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["event"] = std::string(eventName);
    line["parameters"] = std::move(values);
    line["timestamp"] = UtcTimestamp(state.clock ? state.clock() : std::chrono::system_clock::now());
    std::string text;
    try {
        // dump is where text that is not UTF-8 is discovered, by an exception; nothing has been
        // written by then.
        text = line.dump();
    } catch (const nlohmann::json::type_error&) {
        return AnalyticsResult::InvalidData; // a name or string that is not UTF-8
    }
    // The break joins the buffer so that line and ending go out in the same write.
    text += '\n';

    if (state.descriptor < 0)
        state.descriptor = OpenForAppend(*state.file);
    if (state.descriptor < 0)
        return AnalyticsResult::WriteFailed;
    struct stat info {};
    // A line that fits exactly stays: with a limit of 100, 90 + 10 is appended and 91 + 10
    // rotates. An empty file is never rotated, so a line longer than the limit is still written.
    if (::fstat(state.descriptor, &info) == 0 && info.st_size > 0 &&
        static_cast<std::uintmax_t>(info.st_size) + text.size() > state.rotationBytes) {
        // The full file becomes the older one (the one before it goes) and the line starts a new file.
        CloseDescriptor(state);
        std::error_code error;
        // The descriptor is closed before this because an open one would follow the renamed file.
        // With the error code a failed rename does not throw, and the line goes to the file as it
        // stands.
        std::filesystem::rename(*state.file, RotatedFile(*state.file), error);
        state.descriptor = OpenForAppend(*state.file);
        if (state.descriptor < 0)
            return AnalyticsResult::WriteFailed;
    }
    if (!WriteAll(state.descriptor, text.data(), text.size())) {
        CloseDescriptor(state); // tried again, from a fresh open, with the next event
        return AnalyticsResult::WriteFailed;
    }
    return AnalyticsResult::Ok;
}

} // namespace Loom
