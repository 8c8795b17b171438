#pragma once
// The game's analytics facade: one fire-and-forget operation per game event.

// Responsibility: turns game events into calls of the analytics kit.
class AnalyticsManager {
public:
    // A coin piece has come onto the board.
    static void LogCustomCoinApear();
};
