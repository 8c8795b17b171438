#pragma once
// WebhookRewardItem: one reward from the reward web hook: a WEBHOOK_REWARD_TYPE value and a count.

class WebhookRewardItem {
public:
    int type = 0;
    int count = 0;

    friend bool operator==(const WebhookRewardItem&, const WebhookRewardItem&) = default;
};
