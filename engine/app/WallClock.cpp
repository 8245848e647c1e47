/*
 * Answers with the system clock until an instant is set, then with that instant plus the real time
 * passed since. One file-wide optional holds this choice, and every reading of the current time
 * goes through it. Text is parsed by moving a single position forward through it, and calendar
 * values are taken from one shared conversion to local time.
 */
#include "engine/app/WallClock.h"

#include <charconv>
#include <ctime>

namespace Loom {

namespace {

// The set instant and the steady-clock reading taken with it; Now() needs both.
struct SetClock {
    WallClock::TimePoint at;
    std::chrono::steady_clock::time_point realAt;
};
std::optional<SetClock> setClock;

std::tm Local(WallClock::TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    return local;
}

// Reads exactly `digits` decimal digits at `at`, moving past them.
std::optional<int> Digits(std::string_view text, std::size_t& at, std::size_t digits) {
    if (at + digits > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // Reached only when every character was a digit, so a failed call leaves the position
    // unchanged.
    at += digits;
    return value;
}

// Moves past `c` if it comes next, otherwise leaves the position alone, so callers can try
// alternatives in turn.
bool Accept(std::string_view text, std::size_t& at, char c) {
    if (at < text.size() && text[at] == c) {
        ++at;
        return true;
    }
    return false;
}

} // namespace

WallClock::TimePoint WallClock::Now() {
    if (!setClock)
        return std::chrono::system_clock::now();
    // Measured on the steady clock, so adjusting the system time does not shift a set time. Set to
    // 09:00 and read 90 seconds later, this gives 09:01:30.
    const auto passed = std::chrono::steady_clock::now() - setClock->realAt;
    return setClock->at + std::chrono::duration_cast<std::chrono::system_clock::duration>(passed);
}

void WallClock::Set(TimePoint now) {
    setClock = SetClock{now, std::chrono::steady_clock::now()};
}

void WallClock::Reset() {
    setClock.reset();
}

std::optional<WallClock::TimePoint> WallClock::ParseIso8601(std::string_view text) {
    std::size_t at = 0;
    const auto year = Digits(text, at, 4);
    if (!year || !Accept(text, at, '-'))
        return std::nullopt;
    const auto month = Digits(text, at, 2);
    if (!month || !Accept(text, at, '-'))
        return std::nullopt;
    const auto day = Digits(text, at, 2);
    if (!day)
        return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    if (Accept(text, at, 'T') || Accept(text, at, ' ')) {
        const auto h = Digits(text, at, 2);
        if (!h || !Accept(text, at, ':'))
            return std::nullopt;
        const auto m = Digits(text, at, 2);
        if (!m)
            return std::nullopt;
        hour = *h;
        minute = *m;
        if (Accept(text, at, ':')) {
            const auto s = Digits(text, at, 2);
            if (!s)
                return std::nullopt;
            second = *s;
        }
    }
    // Empty means the text named no zone and is read as local time; zero means UTC.
    std::optional<int> offsetMinutes;
    if (Accept(text, at, 'Z')) {
        offsetMinutes = 0;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const int sign = text[at++] == '-' ? -1 : 1;
        const auto h = Digits(text, at, 2);
        if (!h)
            return std::nullopt;
        // The result is ignored because the colon is optional: "+02:00" and "+0200" read alike.
        Accept(text, at, ':');
        const auto m = Digits(text, at, 2);
        if (!m || *h > 23 || *m > 59)
            return std::nullopt;
        // "-05:30" gives -1 * (5 * 60 + 30) = -330.
        offsetMinutes = sign * (*h * 60 + *m);
    }
    // Leftover characters are refused here, as is a leap second written as 60.
    if (at != text.size() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    // Must come before mktime, which would roll 30 February over into March instead of failing.
    if (!date.ok())
        return std::nullopt;
    if (offsetMinutes) {
        // The offset is how far the written time is ahead of UTC, so it is subtracted: 09:30+02:00
        // becomes 07:30 UTC.
        const auto utc = std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
                         std::chrono::seconds(second) - std::chrono::minutes(*offsetMinutes);
        return std::chrono::time_point_cast<TimePoint::duration>(utc);
    }
    // A local time: the C library knows the zone's rules (daylight saving included).
    std::tm local{};
    local.tm_year = *year - 1900;
    local.tm_mon = *month - 1;
    local.tm_mday = *day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value makes mktime work out whether daylight saving applies on that date.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1))
        return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}

int WallClock::LocalDayOfYear(TimePoint time) {
    return Local(time).tm_yday + 1;
}

int WallClock::LocalDayNumber(TimePoint time) {
    const std::tm local = Local(time);
    // Built from the local calendar fields, so the number changes at local midnight, not at UTC
    // midnight.
    const std::chrono::year_month_day date{std::chrono::year(local.tm_year + 1900),
                                           std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                           std::chrono::day(static_cast<unsigned>(local.tm_mday))};
    return static_cast<int>(std::chrono::sys_days(date).time_since_epoch().count());
}

int WallClock::LocalYear(TimePoint time) {
    return Local(time).tm_year + 1900;
}

std::string WallClock::ShortLocalDate() {
    const std::tm local = Local(Now());
    char text[32];
    // strftime returns the length written, or 0 if the text does not fit, which gives an empty
    // string.
    return std::string(text, std::strftime(text, sizeof text, "%x", &local));
}

} // namespace Loom
