/*
 * Checks the date and time types through their public calls: calendar parts to ticks and back,
 * Unix milliseconds, span arithmetic, a replaceable clock and the packed 64-bit form. Ticks are
 * the common currency, ten million to the second, counted from the first moment of year 1. Results
 * that would leave the range are expected to stop at its ends. The clock source is process-wide,
 * so the test that replaces it also puts it back.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/clock/DateTime.h"
#include "platform/clock/TimeSpan.h"

using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;

namespace {

TEST(ClockTest, CalendarPartsAndTicksAgree)
{
    // The rows cover both ends of the calendar, the Unix epoch and a leap day in 2000, a century
    // year that is a leap year because 400 divides it.
    const struct {
        int y, mo, d, h, mi, s;
        int64_t ticks;
    } cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, 621355968000000000},
        {2000, 2, 29, 12, 30, 15, 630874242150000000},
        {2024, 12, 31, 23, 59, 59, 638712863990000000},
        {9999, 12, 31, 23, 59, 59, 3155378975990000000},
    };
    for (const auto& c : cases) {
        DateTime t = DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.Ticks(), c.ticks) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
    }
    // An impossible date gives zero ticks, the same value as 0001-01-01, so a caller cannot tell
    // the two apart by ticks.
    EXPECT_EQ(DateTime::FromParts(2023, 2, 29).Ticks(), 0); // not a leap year
    EXPECT_EQ(DateTime::FromParts(2024, 3, 9, 8, 7, 6).ToString(), "2024-03-09 08:07:06");
    // Days count from Sunday as 0.
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1).DayOfWeek(), 4); // Thursday
}

TEST(ClockTest, UnixMillisecondsRoundTrip)
{
    // The last value is one day before the epoch, so negative input must survive the round trip
    // too.
    for (int64_t ms : {int64_t{0}, int64_t{1}, int64_t{1700000000123}, int64_t{-86400000}}) {
        DateTime t = DateTime::FromUnixMilliseconds(ms);
        EXPECT_EQ(t.ToUnixMilliseconds(), ms);
        EXPECT_EQ(t.Kind(), DateTimeKind::UTC);
    }
    EXPECT_EQ(DateTime::FromUnixMilliseconds(0).Ticks(), DateTime::UNIX_EPOCH_TICKS);
    // Beyond either end: clamped, never wrapped.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(std::numeric_limits<int64_t>::max()), DateTime::MaxValue());
    EXPECT_EQ(DateTime::FromUnixMilliseconds(std::numeric_limits<int64_t>::min()), DateTime::MinValue());
}

TEST(ClockTest, SpansAddSubtractAndSaturate)
{
    DateTime start = DateTime::FromParts(2024, 1, 31, 23, 0, 0, 0, DateTimeKind::LOCAL);
    DateTime later = start.AddHours(1.5);
    EXPECT_EQ(later.ToString(), "2024-02-01 00:30:00");
    EXPECT_EQ(later.Kind(), DateTimeKind::LOCAL);
    TimeSpan gap = later - start;
    EXPECT_DOUBLE_EQ(gap.TotalMinutes(), 90.0);
    EXPECT_DOUBLE_EQ(gap.TotalSeconds(), 5400.0);
    EXPECT_DOUBLE_EQ(gap.TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromDays(2).TotalDays(), 2.0);
    TimeSpan back = start - later;
    // Minus 90 minutes splits into -1 hour and -30 minutes: parts are cut toward zero and share
    // the sign, rather than giving -2 and +30.
    EXPECT_EQ(back.Hours(), -1);
    EXPECT_EQ(back.Minutes(), -30);
    // 26 hours are one day and two hours, and Hours returns only the part below a day.
    EXPECT_EQ(TimeSpan::FromParts(0, 26, 3, 4).Hours(), 2); // the offer countdown shows total hours itself

    // Compared by ticks alone, whatever the kind.
    EXPECT_EQ(DateTime(5, DateTimeKind::UTC), DateTime(5, DateTimeKind::LOCAL));
    EXPECT_LT(DateTime::Zero(), start);

    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    // 1e300 days cannot be held in 64-bit ticks, so the limit has to be applied before the
    // conversion to an integer. NaN, tested next, leaves the date unchanged.
    EXPECT_EQ(DateTime::MaxValue().AddDays(1e300), DateTime::MaxValue());
    EXPECT_EQ(start.AddSeconds(std::numeric_limits<double>::quiet_NaN()), start);
    EXPECT_EQ((TimeSpan(std::numeric_limits<int64_t>::max()) + TimeSpan(1)).Ticks(), std::numeric_limits<int64_t>::max());
}

TEST(ClockTest, InjectedNowDrivesNowTodayAndUtc)
{
    DateTime fake = DateTime::FromParts(2025, 6, 15, 18, 45, 10);
    // The source supplies local time, and the second argument is its offset from UTC: 18:45:10
    // less two hours gives 16:45:10. Because the lambda captures fake by reference, changing fake
    // later moves the clock.
    DateTime::SetNowSource([&] { return fake; }, TimeSpan::FromHours(2));
    EXPECT_EQ(DateTime::Now(), fake);
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::LOCAL);
    EXPECT_EQ(DateTime::Today(), DateTime::FromParts(2025, 6, 15));
    EXPECT_EQ(DateTime::UtcNow().ToString(), "2025-06-15 16:45:10");
    EXPECT_EQ(DateTime::UtcNow().ToLocalTime(), fake);
    fake = fake.AddMinutes(15);
    EXPECT_EQ(DateTime::Now().ToString(), "2025-06-15 19:00:10");
    // The source must go before fake leaves scope, or later calls would read a dead local
    // variable.
    DateTime::SetNowSource(nullptr);
    EXPECT_FALSE(DateTime::HasNowSource());
    EXPECT_GT(DateTime::Now().Year(), 2020);
}

TEST(ClockTest, StreamFormKeepsTicksAndKind)
{
    DateTime t(638712287990000000, DateTimeKind::LOCAL);
    DateTime back = DateTime::FromDateData(t.ToDateData());
    EXPECT_EQ(back.Ticks(), t.Ticks());
    EXPECT_EQ(back.Kind(), DateTimeKind::LOCAL);
    // The top bit marks LOCAL and the one below it UTC, which leaves the lower 62 bits for ticks.
    EXPECT_EQ(DateTime::FromDateData(0x8000000000000000ull | 5).Kind(), DateTimeKind::LOCAL);
    EXPECT_EQ(DateTime::FromDateData(0x4000000000000000ull | 5).Kind(), DateTimeKind::UTC);
    // Damaged data: ticks above the maximum clamp.
    EXPECT_EQ(DateTime::FromDateData(0x3FFFFFFFFFFFFFFFull), DateTime::MaxValue());
}

} // namespace
