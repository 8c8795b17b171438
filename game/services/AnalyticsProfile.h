#pragma once
// AnalyticsProfile: what analytics keeps across runs: the one-time play-time reports sent and the
// player's experiment group. Members in file order.

#include <cstdint>

// Responsibility: the analytics state saved per installation.
class AnalyticsProfile {
public:
    bool first5MinutesReported = false;
    bool first10MinutesReported = false;
    bool first15MinutesReported = false;
    int32_t experiment = 0; // 0 not drawn, 1 group A, 2 group B

    // Kept for later versions of the record; nothing to bring up to date yet.
    void CheckNewFields() {}

    friend bool operator==(const AnalyticsProfile&, const AnalyticsProfile&) = default;
};
