#pragma once
// Bounds on what a stream may claim, so that a damaged or hostile file cannot exhaust memory or the
// stack. The defaults leave room far beyond the game's largest file (a profile of about 40 KB).

#include <cstddef>
#include <cstdint>

namespace platform::nrbf {

struct Limits {
    size_t maxInputBytes = 16u << 20;
    size_t maxRecords = 2'000'000;
    int32_t maxMembers = 256;
    size_t maxClasses = 256;
    size_t maxStringBytes = 1u << 20;
    int64_t maxArrayElements = 1'048'576;
    // All arrays of one stream together; null runs make huge arrays cheap to claim.
    int64_t maxTotalElements = 4 * 1'048'576;
    // Objects and elements one binding pass may copy or make (null elements and missing grids
    // become values): shared references are copied, so a small stream could otherwise ask for the
    // same large list a million times. A pass may make the allowance plus so many per input byte,
    // never more than the maximum: memory follows the stream's length, not what it claims.
    int64_t maxBoundElements = 8 * 1'048'576;
    int64_t boundElementsAllowance = 16'384;
    int64_t boundElementsPerInputByte = 4;
    int maxNestingDepth = 32;
    int maxBindingDepth = 16;
};

} // namespace platform::nrbf
