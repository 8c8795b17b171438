/*
 * Turns the plays of a level into numbers: a move limit from the wins, star thresholds from the
 * scores, and a difficulty from the pass rate.
 */
#include "tools/levelgen/Measure.h"

#include <algorithm>
#include <cmath>

std::optional<int> Measure::MovesFor(const std::vector<LevelPlay>& plays, double target)
{
    if (plays.empty()) {
        return std::nullopt;
    }
    std::vector<int> used;
    for (const LevelPlay& p : plays) {
        if (p.won) {
            used.push_back(p.movesUsed);
        }
    }
    std::sort(used.begin(), used.end());
    const double n = static_cast<double>(plays.size());
    for (size_t i = 0; i < used.size(); ++i) {
        // Wins within used[i] moves: every win up to and including the last one using as many.
        size_t j = i;
        while (j + 1 < used.size() && used[j + 1] == used[i]) {
            ++j;
        }
        // Divides by all plays, lost ones included. Ten plays with wins in 12, 15, 15 and 20 moves
        // and target 0.3 give 15, as both 15s count. The 1e-9 absorbs rounding in the division.
        if (static_cast<double>(j + 1) / n >= target - 1e-9) {
            return std::max(used[i], 1);
        }
        i = j;
    }
    return std::nullopt;
}

double Measure::PassRate(const std::vector<LevelPlay>& plays)
{
    if (plays.empty()) {
        return 0.0;
    }
    const auto won = std::count_if(plays.begin(), plays.end(), [](const LevelPlay& p) { return p.won; });
    return static_cast<double>(won) / static_cast<double>(plays.size());
}

std::array<int, 3> Measure::Stars(std::vector<int> scores, int pointsGoal)
{
    std::sort(scores.begin(), scores.end());
    auto at = [&](double q) {
        if (scores.empty()) {
            return 0;
        }
        const double pos = q * static_cast<double>(scores.size() - 1);
        return scores[static_cast<size_t>(std::lround(pos))];
    };
    auto round1000 = [](int v) { return static_cast<int>(std::lround(v / 1000.0)) * 1000; };
    // Scores 3200, 5400 and 9100 give 3000, 5000 and 9000; no scores give 500, 1000 and 2000.
    int s1 = scores.empty() ? 500 : std::max(500, scores.front() / 500 * 500);
    if (pointsGoal > 0) {
        s1 = pointsGoal;
    }
    int s2 = std::max(round1000(at(0.5)), (s1 / 1000 + 1) * 1000);
    int s3 = std::max(round1000(at(0.85)), s2 + 1000);
    return {s1, s2, s3};
}

double Measure::Difficulty(double passRate)
{
    // The clamp keeps the logarithm finite at 0; results run from 0.03 to 5.64.
    const double p = std::clamp(passRate, 0.02, 0.98);
    return std::round(-std::log2(p) * 100.0) / 100.0;
}
