#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Loom {

enum class LogLevel { Info, Warning, Error };

// One logged line. The text carries its own bracketed subsystem tag ("[Config] ...").
struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

// The process log. Lines go to standard error unless a capture is active; tests
// capture lines to assert on their exact text.
class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are dropped (the default keeps everything).
    static void SetMinimumLevel(LogLevel level);

    // Collects every line written while it lives; captures nest, the innermost one wins.
    // While a capture is active nothing is printed unless `echo` is set.
    class Capture {
    public:
        explicit Capture(bool echo = false);
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<LogLine>& Lines() const { return lines; }
        // The texts of the lines of one level, in order.
        std::vector<std::string> Texts(LogLevel level) const;
        bool Contains(LogLevel level, std::string_view text) const;
        void Clear() { lines.clear(); }

    private:
        friend class Log;
        std::vector<LogLine> lines;
        bool echo;
        Capture* previous;
    };

private:
    static Capture*& CurrentCapture();
};

const char* ToString(LogLevel level);

} // namespace Loom
