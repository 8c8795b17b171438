#pragma once
// A date as the stream holds it: ticks and kind. For code without the clock's DateTime at hand; any
// struct with these fields binds the same way.

#include <cstdint>

#include "platform/nrbf/TimeSpanValue.h"

namespace platform::nrbf {

struct DateTimeValue {
    static constexpr uint8_t UNSPECIFIED = 0;
    static constexpr uint8_t UTC = 1;
    static constexpr uint8_t LOCAL = 2;

    int64_t ticks = 0; // 100-ns units from 0001-01-01 00:00
    uint8_t kind = UNSPECIFIED;

    bool operator==(const DateTimeValue&) const = default;
};

} // namespace platform::nrbf
