/*
 * Converts between tick counts and calendar dates, and reads the time from an injected source or
 * the system clock. Both directions of the calendar arithmetic pass through a day count that
 * starts on 0000-03-01, so their shift constants must stay matched. Now, UtcNow, ToLocalTime and
 * ToUniversalTime share one process-wide state; while a source is set, its fixed offset stands in
 * for the device's time zone. That state has no lock, so SetNowSource must not run while another
 * thread reads the clock.
 */
#include "platform/clock/DateTime.h"

#include <chrono>
#include <ctime>

#include <fmt/format.h>

namespace platform {

namespace {

struct NowState {
    DateTime::NowSource source;
    TimeSpan utcOffset;
};

// Built on first use, so the clock can also be read while other static objects are still being
// constructed.
NowState& State()
{
    static NowState state;
    return state;
}

// Days from 0001-01-01 to the civil date (proleptic Gregorian), after H. Hinnant's algorithm.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d)
{
    // The year is counted from March, which puts the leap day at its very end; January and
    // February belong to the year before.
    y -= m <= 2 ? 1 : 0;
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    // Months from March repeat in a 153-day pattern of five, so the division gives the days before
    // the month: 1 April has month index 1, (153 + 2) / 5 = 31.
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    int64_t daysFrom1970 = era * 146097 + doe - 719468;
    // Moves the base from 1970 to year 1. For 0001-01-01, doe is 306, and 306 - 719468 + 719162 =
    // 0.
    return daysFrom1970 + 719162;
}

int DaysInMonth(int year, int month)
{
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : DAYS[month - 1];
}

int64_t SystemUtcTicks()
{
    using namespace std::chrono;
    auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return DateTime::UNIX_EPOCH_TICKS + since * 10;
}

} // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond,
                             DateTimeKind kind)
{
    // The month test must stay ahead of DaysInMonth, which indexes its table with month - 1;
    // short-circuiting keeps a bad month from reaching it.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
        return DateTime(0, kind);
    }
    int64_t t = DaysFromCivil(year, month, day) * TimeSpan::TICKS_PER_DAY + hour * TimeSpan::TICKS_PER_HOUR +
                minute * TimeSpan::TICKS_PER_MINUTE + second * TimeSpan::TICKS_PER_SECOND +
                millisecond * TimeSpan::TICKS_PER_MILLISECOND;
    return DateTime(t, kind);
}

int64_t DateTime::LocalOffsetSeconds(int64_t utcTicks)
{
    std::time_t seconds = static_cast<std::time_t>((utcTicks - UNIX_EPOCH_TICKS) / TimeSpan::TICKS_PER_SECOND);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        // With no answer from the C library, local time is taken to equal UTC.
        return 0;
    }
    return local.tm_gmtoff;
}

DateTime DateTime::Now()
{
    NowState& s = State();
    if (s.source) {
        DateTime now = s.source();
        // Only the source's ticks are used; whatever kind it returned is replaced by LOCAL.
        return DateTime(now.ticks, DateTimeKind::LOCAL);
    }
    int64_t utc = SystemUtcTicks();
    return DateTime(utc + LocalOffsetSeconds(utc) * TimeSpan::TICKS_PER_SECOND, DateTimeKind::LOCAL);
}

DateTime DateTime::UtcNow()
{
    NowState& s = State();
    if (s.source) {
        // A source at 12:00 with an offset of two hours gives 10:00 here.
        return DateTime((s.source() - s.utcOffset).ticks, DateTimeKind::UTC);
    }
    return DateTime(SystemUtcTicks(), DateTimeKind::UTC);
}

DateTime DateTime::Today() { return Now().Date(); }

void DateTime::SetNowSource(NowSource source, TimeSpan utcOffset)
{
    State().source = std::move(source);
    State().utcOffset = utcOffset;
}

bool DateTime::HasNowSource() { return static_cast<bool>(State().source); }

uint64_t DateTime::ToDateData() const
{
    // MAX_TICKS is below 2^62 and the constructor keeps ticks from being negative, so they never
    // spill into the two kind bits.
    return static_cast<uint64_t>(ticks) | (static_cast<uint64_t>(kind & 3u) << 62u);
}

// Kind 3 comes back as LOCAL, so writing the date again stores 2 in the top bits, not 3. The
// constructor clamps ticks beyond MAX_TICKS.
DateTime DateTime::FromDateData(uint64_t data)
{
    auto k = static_cast<uint8_t>(data >> 62u);
    // Kind 3 is the "local, ambiguous hour" flag of the stream format; it is still local.
    DateTimeKind kind = k == 1 ? DateTimeKind::UTC : (k >= 2 ? DateTimeKind::LOCAL : DateTimeKind::UNSPECIFIED);
    return DateTime(static_cast<int64_t>(data & 0x3FFFFFFFFFFFFFFFull), kind);
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds, DateTimeKind kind)
{
    // The limits are compared in milliseconds, before the multiplication, because a huge input
    // would overflow once scaled to ticks.
    constexpr int64_t MAX_MS = (MAX_TICKS - UNIX_EPOCH_TICKS) / TimeSpan::TICKS_PER_MILLISECOND;
    constexpr int64_t MIN_MS = -UNIX_EPOCH_TICKS / TimeSpan::TICKS_PER_MILLISECOND;
    if (milliseconds > MAX_MS) {
        return DateTime(MAX_TICKS, kind);
    }
    if (milliseconds < MIN_MS) {
        return DateTime(0, kind);
    }
    return DateTime(UNIX_EPOCH_TICKS + milliseconds * TimeSpan::TICKS_PER_MILLISECOND, kind);
}

int64_t DateTime::ToUnixMilliseconds() const
{
    // Dividing before subtracting rounds down on both sides of 1970: one tick before the epoch
    // gives -1, where subtracting first would give 0.
    return ticks / TimeSpan::TICKS_PER_MILLISECOND - UNIX_EPOCH_TICKS / TimeSpan::TICKS_PER_MILLISECOND;
}

DateTime DateTime::ToLocalTime() const
{
    if (Kind() == DateTimeKind::LOCAL) {
        return *this;
    }
    if (Kind() == DateTimeKind::UNSPECIFIED) {
        return DateTime(ticks, DateTimeKind::LOCAL);
    }
    NowState& s = State();
    int64_t offset = s.source ? s.utcOffset.Ticks() : LocalOffsetSeconds(ticks) * TimeSpan::TICKS_PER_SECOND;
    return DateTime(TimeSpan::SaturatingAdd(ticks, offset), DateTimeKind::LOCAL);
}

DateTime DateTime::ToUniversalTime() const
{
    if (Kind() == DateTimeKind::UTC) {
        return *this;
    }
    NowState& s = State();
    int64_t offset = s.source ? s.utcOffset.Ticks() : 0;
    if (!s.source) {
        // The offset at the local moment: estimate with the offset at ticks taken as UTC, then refine.
        int64_t guess = LocalOffsetSeconds(ticks) * TimeSpan::TICKS_PER_SECOND;
        // If the zone moves from +1 to +2 at 01:00 UTC, local 01:30 is first guessed as +2;
        // looking again at 23:30 UTC finds +1, and the result is 00:30 UTC.
        offset = LocalOffsetSeconds(ticks - guess) * TimeSpan::TICKS_PER_SECOND;
    }
    return DateTime(TimeSpan::SaturatingAdd(ticks, -offset), DateTimeKind::UTC);
}

// Two limits apply in turn: the sum saturates at int64, then the constructor clamps it into the
// valid date range.
DateTime DateTime::Add(TimeSpan span) const { return DateTime(TimeSpan::SaturatingAdd(ticks, span.Ticks()), Kind()); }

DateTime DateTime::Date() const { return DateTime(ticks - ticks % TimeSpan::TICKS_PER_DAY, Kind()); }

// The inverse of DaysFromCivil. Tick 0 gives z = 306, then year 0, mp 10 and d 1 in the
// March-based calendar, which the last steps turn into 0001-01-01.
void DateTime::Civil(int& year, int& month, int& day) const
{
    int64_t z = ticks / TimeSpan::TICKS_PER_DAY - 719162 + 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. Day 1460, the leap day ending the fourth
    // year, gives 1459 / 365 = 3 and so stays in that year.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int64_t d = doy - (153 * mp + 2) / 5 + 1;
    int64_t m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(y + (m <= 2 ? 1 : 0));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

int DateTime::Year() const
{
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    return y;
}

int DateTime::Month() const
{
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    return m;
}

int DateTime::Day() const
{
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    return d;
}

// The fraction of a second and the kind are left out, so unequal dates can print the same text.
std::string DateTime::ToString() const
{
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", y, m, d, Hour(), Minute(), Second());
}

} // namespace platform
