#pragma once
// Bounds for an Int32 member; a value outside rejects the stream (for example boardDim 1..16).

#include <cstdint>

namespace platform::nrbf {

struct Range {
    int64_t min = INT32_MIN;
    int64_t max = INT32_MAX;
};

} // namespace platform::nrbf
