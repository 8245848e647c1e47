/*
 * Writes messages to stderr, or to the current Capture when there is one. Captures form a chain:
 * the constructor remembers the previous one and takes its place, and the destructor restores it,
 * so they must end in reverse order of creation.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>

namespace Loom {

namespace {
LogLevel minimumLevel = LogLevel::Info;
}

const char* ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

// Returns a reference to the pointer, so the Capture constructor and destructor can assign through
// it.
Log::Capture*& Log::CurrentCapture() {
    static Capture* current = nullptr;
    return current;
}

void Log::SetMinimumLevel(LogLevel level) { minimumLevel = level; }

void Log::Write(LogLevel level, std::string_view text) {
    // Applied before capturing, so a Capture does not see messages below the minimum either.
    if (level < minimumLevel)
        return;
    Capture* capture = CurrentCapture();
    if (capture) {
        capture->lines.push_back({level, std::string(text)});
        if (!capture->echo)
            return;
    }
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "%s: %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
}

Log::Capture::Capture(bool echo) : echo(echo), previous(CurrentCapture()) { CurrentCapture() = this; }

Log::Capture::~Capture() { CurrentCapture() = previous; }

std::vector<std::string> Log::Capture::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    for (const auto& line : lines)
        if (line.level == level)
            texts.push_back(line.text);
    return texts;
}

bool Log::Capture::Contains(LogLevel level, std::string_view text) const {
    // Compares the whole text, not a part of it.
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& line) { return line.level == level && line.text == text; });
}

} // namespace Loom
