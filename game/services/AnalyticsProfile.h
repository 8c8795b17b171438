#pragma once
// AnalyticsProfile: the small saved analytics state: which once-only play-time reports are done, and
// the player's experiment group (0 not drawn yet, 1 group A, 2 group B). Members in file order.

#include <cstdint>

class AnalyticsProfile {
public:
    bool first5MinutesReported = false;
    bool first10MinutesReported = false;
    bool first15MinutesReported = false;
    int32_t experiment = 0;

    // Kept for later versions of the record; nothing to bring up to date yet.
    void CheckNewFields() {}

    friend bool operator==(const AnalyticsProfile&, const AnalyticsProfile&) = default;
};
