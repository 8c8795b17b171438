#pragma once
// NotificationRewardItem: one reward carried by an opened push message.

#include <cstdint>

#include "game/foundation/Enumerations.h"

struct NotificationRewardItem {
    NOTIFICATION_REWARD_TYPE type = NOTIFICATION_REWARD_TYPE::COINS;
    int32_t count = 0;

    friend bool operator==(const NotificationRewardItem&, const NotificationRewardItem&) = default;
};
