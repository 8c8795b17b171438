#pragma once
// LevelStats: the player's record of one level (passed, best stars and score, lost attempts).

class LevelStats {
public:
    bool passed = false;
    int stars = 0;
    int bestScore = 0;
    int attempts = 0;

    friend bool operator==(const LevelStats&, const LevelStats&) = default;
};
