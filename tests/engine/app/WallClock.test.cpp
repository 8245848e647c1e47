/*
 * Checks the wall clock: reading ISO 8601 text, local calendar days, and a clock that can be set
 * to another instant. Expected instants are built in UTC by a small helper and compared with what
 * the parser returns. Where text has no offset, the tests compare calendar days instead, so they
 * hold in whatever zone the machine is set to.
 */
#include "engine/app/WallClock.h"

#include <gtest/gtest.h>

using namespace Loom;
using namespace std::chrono;

namespace {

// Casts the day to the clock's own resolution before the time is added, so the result can be
// compared with parsed values directly. The date isn't checked, so callers must pass a real one.
WallClock::TimePoint Utc(int y, unsigned m, unsigned d, int h = 0, int min = 0, int s = 0) {
    return time_point_cast<WallClock::TimePoint::duration>(sys_days(year(y) / month(m) / day(d)) + hours(h) +
                                                           minutes(min) + seconds(s));
}

class WallClockTest : public ::testing::Test {
protected:
    // The set clock is static, so it is reset after each test.
    void TearDown() override { WallClock::Reset(); }
};

} // namespace

TEST_F(WallClockTest, ParsesDatesTimesAndOffsets) {
    struct Case {
        const char* text;
        WallClock::TimePoint expected;
    };
    // An offset is subtracted to get UTC: 09:30+02:00 is 07:30, and 01:00-0530 is 06:30. It may be
    // written with or without the colon.
    const Case cases[] = {
        {"2027-03-01T09:30:15Z", Utc(2027, 3, 1, 9, 30, 15)},   {"2027-03-01T09:30Z", Utc(2027, 3, 1, 9, 30)},
        {"2027-03-01T09:30+02:00", Utc(2027, 3, 1, 7, 30)},     {"2027-03-01T01:00-0530", Utc(2027, 3, 1, 6, 30)},
        {"2028-02-29T23:59:59Z", Utc(2028, 2, 29, 23, 59, 59)},
    };
    for (const Case& c : cases) {
        const auto parsed = WallClock::ParseIso8601(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
}

TEST_F(WallClockTest, RefusesWhatIsNoDate) {
    // Nearly all are one slip away from valid text. 2027-02-29 is refused because 2027 is no leap
    // year, while the same day in 2028 is accepted above.
    for (const char* text :
         {"", "2027", "2027-3-01", "2027-02-29", "2027-13-01", "2027-01-01T24:00Z", "2027-01-01T10:60Z",
          "2027-01-01T10:00:60Z", "2027-01-01T10:00Zjunk", "2027-01-01T", "2027-01-01T10:00+24:00", "tomorrow"})
        EXPECT_FALSE(WallClock::ParseIso8601(text)) << text;
}

TEST_F(WallClockTest, LocalTimeWithoutOffsetKeepsItsCalendarDay) {
    // Whatever the zone, a local time names that local day.
    const auto parsed = WallClock::ParseIso8601("2027-12-31T12:00");
    ASSERT_TRUE(parsed);
    // The last day of 2027 is number 365; 2028 is a leap year, so its last day is 366.
    EXPECT_EQ(WallClock::LocalDayOfYear(*parsed), 365);
    EXPECT_EQ(WallClock::LocalYear(*parsed), 2027);
    EXPECT_EQ(WallClock::LocalDayOfYear(*WallClock::ParseIso8601("2028-12-31")), 366);
    EXPECT_EQ(WallClock::LocalDayOfYear(*WallClock::ParseIso8601("2028-01-01T00:00:00")), 1);
    // Day numbers run on across the year's end.
    EXPECT_EQ(WallClock::LocalDayNumber(*WallClock::ParseIso8601("1970-01-01T12:00")), 0);
    // One minute apart across midnight, yet the day numbers differ by exactly 1.
    EXPECT_EQ(WallClock::LocalDayNumber(*WallClock::ParseIso8601("2028-01-01T00:00")) -
                  WallClock::LocalDayNumber(*WallClock::ParseIso8601("2027-12-31T23:59")),
              1);
}

TEST_F(WallClockTest, SetClockRunsOnFromTheSetInstant) {
    const auto set = Utc(2030, 6, 1, 12);
    WallClock::Set(set);
    const auto now = WallClock::Now();
    EXPECT_GE(now, set);
    // Time runs on between setting and reading, so a few seconds are allowed instead of an exact
    // match.
    EXPECT_LT(now, set + seconds(5));
    WallClock::Reset();
    EXPECT_GT(WallClock::Now(), Utc(2026, 1, 1));
    // After the reset the clock must follow the system's again and no longer stand in 2030.
    EXPECT_LT(WallClock::Now() - system_clock::now(), seconds(1));
}
