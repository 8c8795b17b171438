#pragma once
// Measure: what a sweep's plays say about a level: the moves that reach a pass rate, the star
// thresholds from the winning scores, and the difficulty of a pass rate.

#include <array>
#include <optional>
#include <vector>

#include "game/devtools/LevelRunner.h"

// Responsibility: turning plays into moves, stars and a difficulty.
class Measure {
public:
    Measure() = delete;

    static constexpr int MIN_MOVES = 10;
    static constexpr int MAX_MOVES = 50;

    // The smallest move count whose pass rate over `plays` reaches `target`; a win counts for every
    // count of at least the moves it used. None when no count up to the cap reaches it.
    static std::optional<int> MovesFor(const std::vector<LevelPlay>& plays, double target);
    static double PassRate(const std::vector<LevelPlay>& plays);
    // star1: the lowest winning score rounded down to 500 (at least 500); star2: the median and star3:
    // the 85th percentile, rounded to 1000; strictly rising. On a points level star1 is the goal.
    static std::array<int, 3> Stars(std::vector<int> winningScores, int pointsGoal = 0);
    // -log2 of the pass rate clamped to 0.02..0.98, rounded to two decimals.
    static double Difficulty(double passRate);
};
