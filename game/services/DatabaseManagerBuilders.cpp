// The structures the backend's uploads carry: the whole profile, its level records and the batch in
// request. Key orders are the backend's and are kept exactly.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/foundation/Profile.h"
#include "game/services/DatabaseManager.h"

using platform::backend::DataObject;

namespace {

constexpr int LAST_LEVEL = 999;

// The values 3 and 7 become 3,7 and an empty list becomes an empty string; MergeProfile splits on
// the same comma.
std::string Joined(const std::vector<int32_t>& values) { return fmt::format("{}", fmt::join(values, ",")); }

// A missing entry counts as 0, so a short vector still fills every powerup and booster key.
int32_t At(const std::vector<int>& values, size_t index) { return index < values.size() ? values[index] : 0; }

DataObject LevelObject(const LevelStats& stats)
{
    DataObject level;
    level.SetInt("passed", stats.passed ? 1 : 0);
    level.SetInt("attempts", stats.attempts);
    level.SetInt("bestScore", stats.bestScore);
    level.SetInt("stars", stats.stars);
    return level;
}

DataObject MissionObject(int32_t type, int32_t id, const std::vector<int32_t>& rewardsSets,
                         const std::vector<int32_t>& tresholds, int32_t actValue, int64_t endMilliseconds, bool success)
{
    DataObject mission;
    mission.SetInt("missionType", type);
    mission.SetInt("missionId", id);
    mission.SetString("missionRewardsSets", Joined(rewardsSets));
    mission.SetString("missionTresholds", Joined(tresholds));
    mission.SetInt("actMissionValue", actValue);
    mission.SetLong("missionEndTimestamp", endMilliseconds);
    mission.SetInt("missionSuccess", success ? 1 : 0);
    return mission;
}

} // namespace

// Four fields with a bar between them: day 3, set 1 and 500 ticks give 3|1|500| followed by the
// granted list. ParseDaily accepts the text again only with exactly nine granted values, so a
// merge would ignore a shorter list.
std::string DatabaseManager::DaylyRewardText(int32_t day, int32_t set, int64_t ticks, const std::vector<int32_t>& granted)
{
    return fmt::format("{}|{}|{}|{}", day, set, ticks, Joined(granted));
}

// Sends absolute values from the profile, whereas BuildUpdateStruct takes its counters from the
// queue's InRequest fields.
DataObject DatabaseManager::BuildProfileStruct(const Profile& profile)
{
    DataObject prof;
    prof.SetInt("coins", profile.coins);
    prof.SetInt("tokens", profile.tokens);
    for (size_t i = 0; i < 5; ++i)
        prof.SetInt(fmt::format("powerup{}", i + 1), At(profile.powerups, i));
    prof.SetInt("removeAds", profile.removeAds ? 1 : 0);
    for (size_t i = 0; i < 3; ++i)
        prof.SetInt(fmt::format("booster{}", i + 1), At(profile.boosters, i));
    prof.SetString("daylyRewardState", DaylyRewardText(profile.daylyRewardDay, profile.daylyRewardSet,
                                                       profile.daylyRewardTimestamp.ticks, profile.daylyRewardGranted));
    prof.SetObject("missionState",
                   MissionObject(profile.missionType, profile.missionId, profile.missionRewardsSets,
                                 profile.missionTresholds, profile.actMissionValue,
                                 MissionEndMilliseconds(profile.missionEndTimestamp.Get()), profile.missionSuccess));
    prof.SetString("animals", Joined(profile.animals));
    return prof;
}

DataObject DatabaseManager::BuildLevelsStruct(const Profile& profile)
{
    DataObject levels;
    // The empty vector is handled apart because size() - 1 would wrap round to a huge number. With
    // 21 entries last is 20, with 2000 it is 999, and with none it is 0 and the loop does not run.
    const size_t last = std::min<size_t>(LAST_LEVEL, profile.levelStats.empty() ? 0 : profile.levelStats.size() - 1);
    for (size_t n = 1; n <= last; ++n) {
        const LevelStats& stats = profile.levelStats[n];
        // Levels neither tried nor passed are left out; MergeProfile skips a level whose key is
        // absent.
        if (stats.attempts != 0 || stats.passed)
            levels.SetObject(fmt::format("LEVEL_{}", n), LevelObject(stats));
    }
    return levels;
}

DataObject DatabaseManager::BuildUpdateStruct(const TransactionsQueue& queue, const Profile& profile)
{
    DataObject batch;
    batch.SetInt("coins", queue.coinsInRequest);
    batch.SetInt("tokens", queue.tokensInRequest);
    batch.SetInt("powerup1", queue.powerup1InRequest);
    batch.SetInt("powerup2", queue.powerup2InRequest);
    batch.SetInt("powerup3", queue.powerup3InRequest);
    batch.SetInt("powerup4", queue.powerup4InRequest);
    batch.SetInt("powerup5", queue.powerup5InRequest);
    batch.SetInt("removeAds", queue.removeAdsInRequest);
    batch.SetInt("booster1", queue.booster1InRequest);
    batch.SetInt("booster2", queue.booster2InRequest);
    batch.SetInt("booster3", queue.booster3InRequest);
    if (const auto& daily = queue.daylyRewardStateInRequest)
        batch.SetString("daylyRewardState", DaylyRewardText(daily->day, daily->set, daily->timestamp, daily->granted));
    // The queue already keeps the end time in milliseconds, so it is passed on without the
    // conversion BuildProfileStruct needs.
    if (const auto& m = queue.missionStateInRequest)
        batch.SetObject("missionState", MissionObject(m->missionType, m->missionId, m->missionRewardsSets,
                                                      m->missionTresholds, m->actMissionValue, m->missionEndTimestamp,
                                                      m->missionSuccess));
    batch.SetString("animals", Joined(queue.animalsInRequest));
    // The list names the records that follow: levels 4 and 7 give 4,7 and the objects LEVEL_4 and
    // LEVEL_7.
    batch.SetString("levelsNumbers", Joined(queue.levelsInRequest));
    for (int32_t n : queue.levelsInRequest) {
        LevelStats stats;
        // The record is read from the profile now, so it carries results newer than the queueing.
        // A number outside the range still gets an object, filled with default values. The test n
        // >= 1 precedes the cast, so a negative number cannot turn into a huge index.
        if (n >= 1 && n <= LAST_LEVEL && static_cast<size_t>(n) < profile.levelStats.size())
            stats = profile.levelStats[static_cast<size_t>(n)];
        batch.SetObject(fmt::format("LEVEL_{}", n), LevelObject(stats));
    }
    return batch;
}
