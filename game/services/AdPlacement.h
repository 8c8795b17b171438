#pragma once
// AdPlacement: the placement names under which advertisements are shown; callers pass these and never
// spell a name themselves.

// Responsibility: the one list of advertisement placement names.
struct AdPlacement {
    // The interstitial, shown by the curtain before the level scene.
    static constexpr const char* InterstitialBeforeLevel = "InterstitialBeforeLevel";
    // Rewarded videos, one per window that offers one.
    static constexpr const char* Photo = "Photo";
    static constexpr const char* ExtraLife_Level = "ExtraLife_Level";
    static constexpr const char* ExtraLife_Map = "ExtraLife_Map";
    static constexpr const char* Retry_Plus3Moves = "Retry_Plus3Moves";
    static constexpr const char* DoubleDailyReward = "DoubleDailyReward";
};
