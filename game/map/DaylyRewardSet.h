#pragma once
// DaylyRewardSet: the seven presents of one calendar week, days 1 to 6 one reward each and day 7
// three; a reward the player cannot use yet is swapped for one they can when it is handed out.

#include <array>

#include "game/foundation/Enumerations.h"

// Responsibility: one reward week and the swap of rewards not yet usable.
class DaylyRewardSet {
public:
    DAYLY_REWARD_TYPE day1 = DAYLY_REWARD_TYPE::PWP_HAMMER;
    DAYLY_REWARD_TYPE day2 = DAYLY_REWARD_TYPE::PWP_HAMMER;
    DAYLY_REWARD_TYPE day3 = DAYLY_REWARD_TYPE::PWP_HAMMER;
    DAYLY_REWARD_TYPE day4 = DAYLY_REWARD_TYPE::PWP_HAMMER;
    DAYLY_REWARD_TYPE day5 = DAYLY_REWARD_TYPE::PWP_HAMMER;
    DAYLY_REWARD_TYPE day6 = DAYLY_REWARD_TYPE::PWP_HAMMER;
    std::array<DAYLY_REWARD_TYPE, 3> day7{DAYLY_REWARD_TYPE::PWP_HAMMER, DAYLY_REWARD_TYPE::PWP_HAMMER,
                                          DAYLY_REWARD_TYPE::PWP_HAMMER};

    // The day's reward after the swap; a day outside 1 to 6 gives a hammer, unswapped.
    int GetRewardForDay1To6(int day) const;
    // Day 7's three rewards, each after the swap.
    std::array<int, 3> GetRewardsForDay7() const;
    // A locked power-up falls to the next weaker one (the hammer to a moves booster), a life with
    // full lives to five coins; everything else stays.
    static int CheckReward(int reward);
};
