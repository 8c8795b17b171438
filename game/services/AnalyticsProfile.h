#pragma once
// AnalyticsProfile: what analytics keeps across runs: the one-time play-time reports sent and the
// player's experiment group.

// Responsibility: the analytics state saved per installation.
class AnalyticsProfile {
public:
    bool first5MinutesReported = false;
    bool first10MinutesReported = false;
    bool first15MinutesReported = false;
    int experiment = 0; // 0 not drawn, 1 group A, 2 group B

    friend bool operator==(const AnalyticsProfile&, const AnalyticsProfile&) = default;
};
