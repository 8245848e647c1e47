#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Loom {

// The calendar clock the game reads (today's date, the day of the year, how long since an
// event): the system clock, or, once set, the set instant running on in real time. A run started
// with `--now 2027-03-01T09:00` therefore lives on that day, so daily rewards can be tested
// without waiting for the calendar.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    // From now on Now() starts at `now` and runs on with real time.
    static void Set(TimePoint now);
    // Back to the system clock.
    static void Reset();

    // An ISO-8601 date or date and time: "2027-03-01", "2027-03-01T09:30", "2027-03-01T09:30:15",
    // each optionally followed by "Z" or an offset "+02:00" / "-0530"; without one the time is
    // local. None for text that is not such a date, or a date that does not exist (2027-02-30).
    static std::optional<TimePoint> ParseIso8601(std::string_view text);

    // The local day of the year, 1 to 366.
    static int LocalDayOfYear(TimePoint time);
    static int LocalDayOfYear() { return LocalDayOfYear(Now()); }
    // The local calendar date as a count of days since 1970-01-01: later dates give larger numbers
    // across year ends, so a clock set back shows as a smaller number.
    static int LocalDayNumber(TimePoint time);
    static int LocalDayNumber() { return LocalDayNumber(Now()); }
    // The local calendar year (2027).
    static int LocalYear(TimePoint time);
    // Today's local date in the device's short form ("03/01/27").
    static std::string ShortLocalDate();
};

} // namespace Loom
