#pragma once
// Date and time-span values as the stream holds them. Any struct with the same fields (the clock's
// DateTime and TimeSpan) binds directly; these are for code that has no clock type at hand.

#include <cstdint>

namespace platform::nrbf {

struct DateTimeValue {
    static constexpr uint8_t UNSPECIFIED = 0;
    static constexpr uint8_t UTC = 1;
    static constexpr uint8_t LOCAL = 2;

    int64_t ticks = 0; // 100-ns units from 0001-01-01 00:00
    uint8_t kind = UNSPECIFIED;

    bool operator==(const DateTimeValue&) const = default;
};

struct TimeSpanValue {
    int64_t ticks = 0;

    bool operator==(const TimeSpanValue&) const = default;
};

} // namespace platform::nrbf
