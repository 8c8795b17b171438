#pragma once
// DateTime is a calendar moment as the saves keep it: 100-nanosecond ticks since 1 January of year 1
// (proleptic Gregorian) and a kind (unspecified, UTC, local). Comparisons and differences use the
// ticks alone, whatever the kinds. "Now" is the device's local time, and can be injected for tests.
// Results stay within MinValue..MaxValue (saturating) instead of failing on damaged values.

#include <compare>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/clock/TimeSpan.h"

namespace platform {

enum class DateTimeKind : uint8_t { UNSPECIFIED = 0, UTC = 1, LOCAL = 2 };

class DateTime {
public:
    static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000; // 1970-01-01 00:00:00

    // The zero date: ticks 0, which is also the minimum (0001-01-01 00:00:00).
    constexpr DateTime() = default;
    // Ticks outside the valid range are clamped into it.
    constexpr DateTime(int64_t tickCount, DateTimeKind dateKind = DateTimeKind::UNSPECIFIED)
        : ticks(Clamp(tickCount)), kind(static_cast<uint8_t>(dateKind))
    {
    }
    // Calendar parts; out-of-range parts give the zero date.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0, DateTimeKind kind = DateTimeKind::UNSPECIFIED);

    static constexpr DateTime Zero() { return DateTime(); }
    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return DateTime(MAX_TICKS); }

    // Device local time (kind LOCAL), or the injected now.
    static DateTime Now();
    static DateTime UtcNow();
    // Local midnight of today.
    static DateTime Today();

    // Injects "now" (local) for tests; `utcOffset` is what UtcNow subtracts from it. An empty
    // function restores the system clock.
    using NowSource = std::function<DateTime()>;
    static void SetNowSource(NowSource source, TimeSpan utcOffset = TimeSpan::Zero());
    static bool HasNowSource();

    constexpr int64_t Ticks() const { return ticks; }
    constexpr DateTimeKind Kind() const { return static_cast<DateTimeKind>(kind); }

    // The 64-bit form of the object-graph streams: ticks in the low 62 bits, kind in the top two.
    uint64_t ToDateData() const;
    static DateTime FromDateData(uint64_t data);

    static DateTime FromUnixMilliseconds(int64_t milliseconds, DateTimeKind kind = DateTimeKind::UTC);
    int64_t ToUnixMilliseconds() const;

    // Local and UTC views of the same moment; an unspecified date counts as local, as on the device.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(int64_t value) const { return Add(TimeSpan(value)); }
    DateTime AddMilliseconds(double value) const { return Add(TimeSpan::FromMilliseconds(value)); }
    DateTime AddSeconds(double value) const { return Add(TimeSpan::FromSeconds(value)); }
    DateTime AddMinutes(double value) const { return Add(TimeSpan::FromMinutes(value)); }
    DateTime AddHours(double value) const { return Add(TimeSpan::FromHours(value)); }
    DateTime AddDays(double value) const { return Add(TimeSpan::FromDays(value)); }

    // Midnight of the same day, same kind.
    DateTime Date() const;
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks / TimeSpan::TICKS_PER_HOUR) % 24); }
    int Minute() const { return static_cast<int>((ticks / TimeSpan::TICKS_PER_MINUTE) % 60); }
    int Second() const { return static_cast<int>((ticks / TimeSpan::TICKS_PER_SECOND) % 60); }
    int Millisecond() const { return static_cast<int>((ticks / TimeSpan::TICKS_PER_MILLISECOND) % 1000); }
    // 0 Sunday .. 6 Saturday.
    int DayOfWeek() const { return static_cast<int>((ticks / TimeSpan::TICKS_PER_DAY + 1) % 7); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TICKS_PER_DAY); }

    // "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const;

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks - other.ticks); }
    constexpr bool operator==(const DateTime& other) const { return ticks == other.ticks; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }

    // Seconds the local time is ahead of UTC at this moment (UTC ticks).
    static int64_t LocalOffsetSeconds(int64_t utcTicks);

private:
    static constexpr int64_t Clamp(int64_t t) { return t < 0 ? 0 : (t > MAX_TICKS ? MAX_TICKS : t); }
    void Civil(int& year, int& month, int& day) const;

    int64_t ticks = 0;
    uint8_t kind = 0;
};

} // namespace platform
