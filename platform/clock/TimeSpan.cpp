/*
 * Builds, negates and adds tick counts so that results beyond int64 stop at the nearest limit. The
 * factories taking a double all end in FromDouble, while addition and subtraction go through
 * SaturatingAdd, so changing either of these two changes how every caller treats extreme values.
 */
#include "platform/clock/TimeSpan.h"

#include <cmath>
#include <limits>

namespace platform {

int64_t TimeSpan::SaturatingAdd(int64_t a, int64_t b)
{
    int64_t out = 0;
    if (__builtin_add_overflow(a, b, &out)) {
        // A sum can overflow only when both operands have the same sign, so the sign of b alone
        // tells which limit was passed.
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return out;
}

int64_t TimeSpan::FromDouble(double value)
{
    // NaN has to be caught first: it fails both comparisons below and would reach llround, whose
    // result for it is unspecified.
    if (std::isnan(value)) {
        return 0;
    }
    // 2^63 is exactly representable; anything at or beyond it saturates.
    constexpr double LIMIT = 9223372036854775808.0;
    if (value >= LIMIT) {
        return std::numeric_limits<int64_t>::max();
    }
    if (value <= -LIMIT) {
        return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(std::llround(value));
}

TimeSpan TimeSpan::FromParts(int64_t days, int64_t hours, int64_t minutes, int64_t seconds, int64_t milliseconds)
{
    // This floating-point total only judges the size. A double has 53 significant bits, so beyond
    // about 28 years of ticks it can no longer hold every single tick, which is why the result is
    // computed again in integers.
    double total = static_cast<double>(days) * TICKS_PER_DAY + static_cast<double>(hours) * TICKS_PER_HOUR +
                   static_cast<double>(minutes) * TICKS_PER_MINUTE + static_cast<double>(seconds) * TICKS_PER_SECOND +
                   static_cast<double>(milliseconds) * TICKS_PER_MILLISECOND;
    if (std::fabs(total) < 9.0e18) {
        // Exact integer arithmetic inside the safe range.
        return TimeSpan(days * TICKS_PER_DAY + hours * TICKS_PER_HOUR + minutes * TICKS_PER_MINUTE +
                        seconds * TICKS_PER_SECOND + milliseconds * TICKS_PER_MILLISECOND);
    }
    return TimeSpan(FromDouble(total));
}

TimeSpan TimeSpan::FromMilliseconds(double value) { return TimeSpan(FromDouble(value * TICKS_PER_MILLISECOND)); }
TimeSpan TimeSpan::FromSeconds(double value) { return TimeSpan(FromDouble(value * TICKS_PER_SECOND)); }
TimeSpan TimeSpan::FromMinutes(double value) { return TimeSpan(FromDouble(value * TICKS_PER_MINUTE)); }
TimeSpan TimeSpan::FromHours(double value) { return TimeSpan(FromDouble(value * TICKS_PER_HOUR)); }
TimeSpan TimeSpan::FromDays(double value) { return TimeSpan(FromDouble(value * TICKS_PER_DAY)); }

double TimeSpan::TotalMilliseconds() const { return static_cast<double>(ticks) / TICKS_PER_MILLISECOND; }
double TimeSpan::TotalSeconds() const { return static_cast<double>(ticks) / TICKS_PER_SECOND; }
double TimeSpan::TotalMinutes() const { return static_cast<double>(ticks) / TICKS_PER_MINUTE; }
double TimeSpan::TotalHours() const { return static_cast<double>(ticks) / TICKS_PER_HOUR; }
double TimeSpan::TotalDays() const { return static_cast<double>(ticks) / TICKS_PER_DAY; }

// Relies on the saturating negation, so the most negative span gives the maximum.
TimeSpan TimeSpan::Duration() const { return ticks < 0 ? -*this : *this; }

TimeSpan TimeSpan::operator-() const
{
    // The int64 minimum has no positive counterpart; its negation would be 2^63, one more than the
    // maximum.
    return TimeSpan(ticks == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -ticks);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const { return TimeSpan(SaturatingAdd(ticks, other.ticks)); }

TimeSpan TimeSpan::operator-(TimeSpan other) const { return *this + (-other); }

} // namespace platform
