#pragma once
// CallendarRules: the daily-reward calendar's rules over the profile and the device clock: the four
// reward weeks, granting a present, claiming today's (the next one due at the following local
// midnight), doubling it, and the countdown text. The calendar windows only show what these decide.

#include <array>
#include <string>

#include "game/map/DaylyRewardSet.h"
#include "platform/clock/DateTime.h"

// Responsibility: what a claimed or doubled present changes in the profile.
class CallendarRules {
public:
    CallendarRules() = delete;

    // Weeks 0 to 3; any other id a week of hammers.
    static DaylyRewardSet GetRewardSet(int id);
    // Adds one present to the profile and queues its delta (no save of its own).
    static void GrantReward(int reward);
    // Claims today's present (days 1 to 6 use reward[0], day 7 all three): granted, the day moves on
    // (after day 7 the next week), due again at the next local midnight, saved and queued. False,
    // with nothing changed, when the saved day is outside 1 to 7.
    static bool ClaimReward(const std::array<int, 3>& reward);
    // Grants the day's presents once more, lives excepted; saved. The calendar state stays.
    static void DoubleReward(int day, const std::array<int, 3>& reward);
    // A present with a life in it is not offered for doubling.
    static bool CanDouble(int day, const std::array<int, 3>& reward);
    // "2 Days & 03:04:05" beyond a day, else "03:04:05"; 00:00:00 once due.
    static std::string TimeText(platform::DateTime due, platform::DateTime now);
    // The local midnight that follows `now`.
    static platform::DateTime NextMidnight(platform::DateTime now);
};
