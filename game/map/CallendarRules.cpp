/*
 * Holds the rules of the daily reward calendar: what each week offers, what a present does to the
 * profile, and when the next one is due. ClaimReward is the main path: it records and grants the
 * presents of the current day, moves the day and week on, sets the next due time and saves.
 * GrantReward changes the profile without saving, so ClaimReward and DoubleReward save after their
 * last grant. The presents to grant are passed in by the caller, not looked up here.
 */
#include "game/map/CallendarRules.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/foundation/ProfileManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DatabaseManager.h"

using platform::DateTime;
using T = DAYLY_REWARD_TYPE;

namespace {

DaylyRewardSet Week(T d1, T d2, T d3, T d4, T d5, T d6, std::array<T, 3> d7)
{
    DaylyRewardSet set;
    set.day1 = d1;
    set.day2 = d2;
    set.day3 = d3;
    set.day4 = d4;
    set.day5 = d5;
    set.day6 = d6;
    set.day7 = d7;
    return set;
}

void AddCounted(std::vector<int>& counts, size_t index, TQD delta)
{
    // Grows a short list with zeros up to the index: an empty list and index 2 give {0, 0, 1}.
    if (counts.size() <= index)
        counts.resize(index + 1, 0);
    counts[index] += 1;
    DatabaseManager::instance().DeltaEvent(delta, 1);
}

bool IsLife(int reward) { return reward == ToInt(T::LIVEx1) || reward == ToInt(T::UNLIMITED_LIVESx6h); }

} // namespace

DaylyRewardSet CallendarRules::GetRewardSet(int id)
{
    // Ids 0 to 3 are the weeks ClaimReward cycles through; a further week needs its case here and
    // a higher limit there.
    switch (id) {
    case 0:
        return Week(T::LIVEx1, T::BOOSTER_MOVESx3, T::COINSx10, T::PWP_HAMMER, T::UNLIMITED_LIVESx6h, T::COINSx20,
                    {T::PWP_RAINBOW, T::COINSx5, T::BOOSTER_LINERSx3});
    case 1:
        return Week(T::BOOSTER_BOMBSx3, T::UNLIMITED_LIVESx6h, T::PWP_SHUFFLER, T::BOOSTER_MOVESx3, T::PWP_CLONNER,
                    T::COINSx10, {T::PWP_INFUSE, T::BOOSTER_MOVESx3, T::BOOSTER_LINERSx3});
    case 2:
        return Week(T::COINSx5, T::BOOSTER_BOMBSx3, T::UNLIMITED_LIVESx6h, T::BOOSTER_MOVESx3, T::COINSx10,
                    T::PWP_INFUSE, {T::BOOSTER_MOVESx3, T::COINSx10, T::PWP_HAMMER});
    case 3:
        return Week(T::UNLIMITED_LIVESx6h, T::BOOSTER_LINERSx3, T::BOOSTER_MOVESx3, T::COINSx10, T::PWP_SHUFFLER,
                    T::UNLIMITED_LIVESx6h, {T::BOOSTER_MOVESx3, T::BOOSTER_BOMBSx3, T::PWP_INFUSE});
    default: return DaylyRewardSet();
    }
}

void CallendarRules::GrantReward(int reward)
{
    Profile& profile = ProfileManager::instance().profile;
    const DateTime now = DateTime::Now();
    // For a power-up the reward's number does double duty: it is the index in profile.powerups and
    // the distance from TQD::POWERUP1, so the two enumerations must keep the same order.
    if (reward >= ToInt(T::PWP_HAMMER) && reward <= ToInt(T::PWP_RAINBOW)) {
        AddCounted(profile.powerups, static_cast<size_t>(reward), static_cast<TQD>(ToInt(TQD::POWERUP1) + reward));
        return;
    }
    switch (static_cast<T>(reward)) {
    case T::LIVEx1:
        // A life is added only up to 5, and a negative count starts from 0: -1 becomes 1, 4
        // becomes 5, and 5 stays with its timestamp untouched.
        if (profile.lives <= 4) {
            profile.loseLiveTimestamp = now;
            profile.lives = std::max(profile.lives, 0) + 1;
        }
        return;
    case T::BOOSTER_MOVESx3: AddCounted(profile.boosters, 0, TQD::BOOSTER1); return;
    case T::BOOSTER_LINERSx3: AddCounted(profile.boosters, 1, TQD::BOOSTER2); return;
    case T::BOOSTER_BOMBSx3: AddCounted(profile.boosters, 2, TQD::BOOSTER3); return;
    case T::UNLIMITED_LIVESx6h:
        // Counted from now, so a second present of this kind restarts the six hours and does not
        // add to what was left.
        profile.unlimitedLivesTimestamp = now.AddHours(6);
        profile.lives = 5;
        return;
    case T::COINSx5:
    case T::COINSx10:
    case T::COINSx20: {
        const int coins = reward == ToInt(T::COINSx5) ? 5 : reward == ToInt(T::COINSx10) ? 10 : 20;
        profile.coins += coins;
        AnalyticsManager::LogClaimDaylyRewardGold(coins);
        DatabaseManager::instance().DeltaEvent(TQD::COINS, coins);
        return;
    }
    default: return; // not a present
    }
}

bool CallendarRules::ClaimReward(const std::array<int, 3>& reward)
{
    Profile& profile = ProfileManager::instance().profile;
    const int day = profile.daylyRewardDay;
    // Any other day leaves the profile unchanged, which also keeps the index day - 1 below within
    // the list.
    if (day < 1 || day > 7)
        return false;
    const DateTime now = DateTime::Now();
    // Whole days since the stored due time, 30 hours giving 1. It must be read before that time is
    // replaced further down.
    AnalyticsManager::LogCustomDaylyRewardCollected(
        static_cast<int>((now - profile.daylyRewardTimestamp.Get()).Ticks() / platform::TimeSpan::TICKS_PER_DAY));
    // Nine slots: days 1 to 6 use 0 to 5, and the three presents of day 7 use 6 to 8.
    if (profile.daylyRewardGranted.size() < 9)
        profile.daylyRewardGranted.resize(9, 0);
    if (day < 7) {
        profile.daylyRewardGranted[static_cast<size_t>(day - 1)] = reward[0];
        GrantReward(reward[0]);
    } else {
        for (size_t i = 0; i < 3; ++i) {
            profile.daylyRewardGranted[6 + i] = reward[i];
            GrantReward(reward[i]);
        }
    }
    profile.daylyRewardDay = day + 1;
    if (profile.daylyRewardDay > 7) {
        profile.daylyRewardDay = 1;
        // After day 7 the next week begins, and week 3 is followed by week 0.
        profile.daylyRewardSet = profile.daylyRewardSet + 1 > 3 ? 0 : profile.daylyRewardSet + 1;
    }
    profile.daylyRewardAvailable = false;
    profile.daylyRewardTimestamp = NextMidnight(now);
    ProfileManager::instance().Save();
    // Sent after the step forward, so it reports the coming day and week, together with the
    // presents already granted.
    DatabaseManager::instance().DaylyRewardStateEvent(profile.daylyRewardDay, profile.daylyRewardSet,
                                                      profile.daylyRewardTimestamp.Get().Ticks(),
                                                      profile.daylyRewardGranted);
    return true;
}

void CallendarRules::DoubleReward(int day, const std::array<int, 3>& reward)
{
    // The day comes from the caller because ClaimReward moves the profile's own day on. Before day
    // 7 only the first entry counts.
    const size_t count = day < 7 ? 1 : 3;
    for (size_t i = 0; i < count; ++i)
        if (!IsLife(reward[i]))
            GrantReward(reward[i]);
    ProfileManager::instance().Save();
}

// One life present among those of the day is enough to refuse: day 1 of week 0 cannot be doubled,
// while its day 7 can.
bool CallendarRules::CanDouble(int day, const std::array<int, 3>& reward)
{
    const size_t count = day < 7 ? 1 : 3;
    for (size_t i = 0; i < count; ++i)
        if (IsLife(reward[i]))
            return false;
    return true;
}

std::string CallendarRules::TimeText(DateTime due, DateTime now)
{
    // A due time already past shows as 00:00:00.
    const int64_t s = std::max<int64_t>(0, (due - now).Ticks() / platform::TimeSpan::TICKS_PER_SECOND);
    const int64_t days = s / 86400, h = s / 3600 % 24, m = s / 60 % 60, sec = s % 60;
    // 90061 seconds give "1 Days & 01:01:01". Exactly 86400 still takes the short form, whose
    // hours are not cut at 24, and reads "24:00:00".
    if (s > 86400)
        return fmt::format("{} Days & {:02}:{:02}:{:02}", days, h, m, sec);
    return fmt::format("{:02}:{:02}:{:02}", s / 3600, m, sec);
}

// Counts calendar days, not 24 hours: a claim at 23:50 makes the next present due ten minutes
// later.
DateTime CallendarRules::NextMidnight(DateTime now) { return now.Date().AddDays(1); }
