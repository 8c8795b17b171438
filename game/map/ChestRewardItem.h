#pragma once
// ChestRewardItem: one reward of a chest or of the chest pop-up: a CHEST_REWARD_TYPE (1..9) and a
// count (counted only for coins).

// Responsibility: a plain reward record.
struct ChestRewardItem {
    int type = 0;
    int count = 0;

    friend bool operator==(const ChestRewardItem&, const ChestRewardItem&) = default;
};
