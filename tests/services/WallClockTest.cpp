/*
 * Checks the arithmetic that turns a moment and a UTC offset into a stamp, the offset worked out
 * from two sets of calendar fields, and the reading of the system clock. The first two use fixed
 * numbers and so do not depend on the machine's time zone; the last is compared with std::chrono.
 */
#include "services/WallClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace {

struct StampCase {
    std::int64_t UnixMs;
    // Minutes to add to UTC, negative west of it.
    std::int32_t OffsetMinutes;
    const char* Expected;
};

TEST(WallClock, TheLocalTimeStampIsTheMomentAtItsOffsetToTheMillisecond)
{
    // The offset is added before the date is split: one minute added to 23:59:59.999 on 31
    // December gives 00:00:59.999 in the next year. In the last two rows a plain sum would
    // overflow 64 bits, so the result must be held within years 0000 to 9999.
    const StampCase cases[] = {
        {0, 0, "1970-01-01T00:00:00.000"},
        {1'799'067'802'517, 0, "2027-01-04T13:03:22.517"},
        {1'799'067'802'517, 60, "2027-01-04T14:03:22.517"},        // Central European time
        {1'799'067'802'517, -330, "2027-01-04T07:33:22.517"},      // offsets of half an hour
        {1'798'761'599'999, 0, "2026-12-31T23:59:59.999"},
        {1'798'761'599'999, 1, "2027-01-01T00:00:59.999"},         // the offset carries into the next year
        {1'798'761'600'000, -1, "2026-12-31T23:59:00.000"},        // and back into the last
        {951'782'400'000, 0, "2000-02-29T00:00:00.000"},           // a leap day of a century year
        {4'107'542'400'000, 0, "2100-03-01T00:00:00.000"},         // 2100 is no leap year
        {-1, 0, "1969-12-31T23:59:59.999"},                        // before 1970: days floor, not truncate
        {-62'167'219'200'000, 0, "0000-01-01T00:00:00.000"},
        {-62'167'219'200'001, 0, "0000-01-01T00:00:00.000"},       // held at the ends of four digits
        {253'402'300'799'999, 0, "9999-12-31T23:59:59.999"},
        {253'402'300'799'999, 60, "9999-12-31T23:59:59.999"},
        {INT64_MAX, INT32_MAX, "9999-12-31T23:59:59.999"},
        {INT64_MIN, INT32_MIN, "0000-01-01T00:00:00.000"},
    };
    for (const StampCase& c : cases)
        EXPECT_EQ(LocalTimeStamp({c.UnixMs, c.OffsetMinutes}), c.Expected) << c.UnixMs << " at " << c.OffsetMinutes;
}

TEST(WallClock, TheOffsetComesFromTheFieldsAcrossADayAndAYear)
{
    // Years count from 1900 and days of the year from 0, so (127, 3) is 4 January 2027.
    const auto fields = [](int year, int yday, int hour, int minute) {
        std::tm tm{};
        tm.tm_year = year;
        tm.tm_yday = yday;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        return tm;
    };
    EXPECT_EQ(UtcOffsetMinutes(fields(127, 3, 14, 3), fields(127, 3, 13, 3)), 60);
    // Local fields come first, then UTC. Local time is a day ahead: 1440 + 30 - 1380 = 90.
    EXPECT_EQ(UtcOffsetMinutes(fields(127, 4, 0, 30), fields(127, 3, 23, 0)), 90);
    // The day numbers alone, 364 against 0, would put local time far ahead; the year shows it is
    // one day behind: 1140 - 1440 - 30 = -330.
    EXPECT_EQ(UtcOffsetMinutes(fields(126, 364, 19, 0), fields(127, 0, 0, 30)), -330);
    EXPECT_EQ(UtcOffsetMinutes(fields(127, 0, 1, 0), fields(126, 364, 23, 0)), 120);
}

TEST(WallClock, TheSystemClockIsTheSystemsNow)
{
    // Cut to whole milliseconds like the value under test, so that all three readings may be
    // equal.
    const auto before = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count();
    const WallTime now = SystemWallClock();
    const auto after = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_GE(now.UnixMs, before);
    EXPECT_LE(now.UnixMs, after);
    EXPECT_EQ(now.Before(250).UnixMs, now.UnixMs - 250);
    EXPECT_EQ(now.Before(250).OffsetMinutes, now.OffsetMinutes);
}

} // namespace
