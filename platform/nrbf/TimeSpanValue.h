#pragma once
// A time span as the stream holds it: signed ticks.

#include <cstdint>

namespace platform::nrbf {

struct TimeSpanValue {
    int64_t ticks = 0;

    bool operator==(const TimeSpanValue&) const = default;
};

} // namespace platform::nrbf
