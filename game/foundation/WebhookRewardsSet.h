#pragma once
// WebhookRewardsSet: the rewards the reward web hook granted in one answer, kept until they are given.

#include <vector>

#include "game/foundation/WebhookRewardItem.h"

class WebhookRewardsSet {
public:
    std::vector<WebhookRewardItem> rewards;

    friend bool operator==(const WebhookRewardsSet&, const WebhookRewardsSet&) = default;
};
