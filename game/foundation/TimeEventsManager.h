#pragma once
// TimeEventsManager: the game's wall-clock timers, run once per frame in every scene: the refill of
// lives, the availability of the daily reward and the one-time play-time reports. Every timer keeps
// its state in the profile or the analytics profile, so it goes on across runs.

// Responsibility: advances the lives refill, the daily reward and the play-time reports by the clock.
class TimeEventsManager {
public:
    TimeEventsManager() = delete;

    // UpdateLives, UpdateDaylyRewards and UpdateAnalyticsEvents, in this order.
    static void Update();

    static void UpdateLives();
    static void UpdateDaylyRewards();
    static void UpdateAnalyticsEvents();
};
