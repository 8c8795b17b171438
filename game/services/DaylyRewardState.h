#pragma once
// DaylyRewardState: the daily-reward calendar's state as the backend queue keeps and sends it: day
// 1..7, reward set 0..3, the tick count of the next reward's due time and the nine granted rewards.

#include <cstdint>
#include <utility>
#include <vector>

class DaylyRewardState {
public:
    int32_t day = 0;
    int32_t set = 0;
    int64_t timestamp = 0;
    std::vector<int32_t> granted;

    DaylyRewardState() = default;
    // Keeps its own copy of `granted`.
    DaylyRewardState(int32_t day, int32_t set, int64_t timestamp, std::vector<int32_t> granted)
        : day(day), set(set), timestamp(timestamp), granted(std::move(granted))
    {
    }

    friend bool operator==(const DaylyRewardState&, const DaylyRewardState&) = default;
};
