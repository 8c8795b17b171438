#pragma once
// TimeSpan is a signed length of time in 100-nanosecond ticks, as the saved dates count it.
// Arithmetic saturates at the int64 limits instead of overflowing (damaged saves can hold anything).

#include <compare>
#include <cstdint>

namespace platform {

class TimeSpan {
public:
    static constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t tickCount) : ticks(tickCount) {}
    // Hours, minutes, seconds (any sign, any size).
    static TimeSpan FromParts(int64_t days, int64_t hours, int64_t minutes, int64_t seconds, int64_t milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan FromTicks(int64_t tickCount) { return TimeSpan(tickCount); }
    // Rounded to the nearest tick; NaN gives zero, out-of-range values the nearest limit.
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);

    constexpr int64_t Ticks() const { return ticks; }
    double TotalMilliseconds() const;
    double TotalSeconds() const;
    double TotalMinutes() const;
    double TotalHours() const;
    double TotalDays() const;

    // Whole parts, truncated toward zero: a span of -1.5 h has Hours() -1 and Minutes() -30.
    constexpr int64_t Days() const { return ticks / TICKS_PER_DAY; }
    constexpr int Hours() const { return static_cast<int>((ticks / TICKS_PER_HOUR) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks / TICKS_PER_MINUTE) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks / TICKS_PER_SECOND) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((ticks / TICKS_PER_MILLISECOND) % 1000); }

    TimeSpan Duration() const;
    TimeSpan operator-() const;
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    static int64_t SaturatingAdd(int64_t a, int64_t b);
    static int64_t FromDouble(double ticks);

private:
    int64_t ticks = 0;
};

} // namespace platform
