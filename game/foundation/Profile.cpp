#include "game/foundation/Profile.h"

#include <algorithm>

#include "game/foundation/Constans.h"

namespace {

// Pads with the given defaults (by position) or cuts to their length, keeping the values there are.
void Shape(std::vector<int>& values, const std::vector<int>& defaults)
{
    for (size_t i = values.size(); i < defaults.size(); ++i)
        values.push_back(defaults[i]);
    values.resize(defaults.size());
}

} // namespace

Profile::Profile()
    : lastStructureVersion(Constans::profileStructureVersion), soundEnabled(true), musicEnabled(true), lives(5),
      coins(Constans::coinsOnStart), powerups(5, 0),
      boosters{Constans::boosterStartCount[0], Constans::boosterStartCount[1], Constans::boosterStartCount[2], 0, 0},
      loseLiveTimestamp(platform::DateTime::Now()), missionRewardsSets{1, 2, 3}, missionTresholds{1, 2, 3}, daylyRewardDay(1),
      daylyRewardGranted(9, 0), levelStats(levelStatsCount)
{
}

int Profile::GetMaxLevel() const
{
    const int last = std::min<int>(999, static_cast<int>(levelStats.size()) - 1);
    for (int level = last; level >= 1; --level)
        if (levelStats[static_cast<size_t>(level)].passed)
            return level;
    return 0;
}

void Profile::CheckNewFields()
{
    // Lists an older file lacks read as empty lists already; only the values below need setting.
    if (daylyRewardDay == 0)
        daylyRewardDay = 1;
    if (daylyRewardGranted.empty())
        daylyRewardGranted.assign(9, 0);
    if (boosters.empty())
        boosters.assign(5, 0); // not the start counts: an old player already had theirs
    if (std::find(lockTutorialForLevels.begin(), lockTutorialForLevels.end(), 12) != lockTutorialForLevels.end() &&
        std::find(lockTutorialForLevels.begin(), lockTutorialForLevels.end(), 8) == lockTutorialForLevels.end())
        lockTutorialForLevels.push_back(8);
    if (missionTresholds.empty())
        missionTresholds = {1, 2, 3};
    if (missionRewardsSets.empty())
        missionRewardsSets = {1, 2, 3};

    // A damaged or hand-edited file: every fixed array gets its length back, keeping its values, so
    // that indexing by power-up, booster, day or level stays inside.
    Shape(powerups, {0, 0, 0, 0, 0});
    Shape(boosters, {0, 0, 0, 0, 0});
    Shape(daylyRewardGranted, std::vector<int>(9, 0));
    Shape(missionRewardsSets, {1, 2, 3});
    Shape(missionTresholds, {1, 2, 3});
    levelStats.resize(levelStatsCount);
    daylyRewardDay = std::clamp(daylyRewardDay, 1, 7);
    daylyRewardSet = std::clamp(daylyRewardSet, 0, 3);
}
