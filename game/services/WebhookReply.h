#pragma once
// WebhookReply: what an answer of the reward web hook means, read at the one edge where its text
// enters the game: nothing, a present waiting in a community post, or a set of rewards. Every bound
// is checked here, so what reaches the profile or the link opener is already safe.

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/foundation/WebhookRewardsSet.h"

// The reply's JSON records as the hook writes them.
struct WebhookRewardItemJSON {
    std::string itemType;
    int rewardCount = 0;
};

struct WebhookRewardsSetJSON {
    std::vector<WebhookRewardItemJSON> rewards;
};

// Responsibility: turns a web-hook body into nothing, a post id or a rewards set.
class WebhookReply {
public:
    enum class Kind { NOTHING, PRESENT, REWARDS };

    // Bounds on a reply: a larger count voids the set (as for push messages); more items void it; a
    // longer body is nothing; a post id is 1..MAX_POST_ID of digits and '_'.
    static constexpr int MAX_REWARD_COUNT = 100000;
    static constexpr size_t MAX_ITEMS = 20;
    static constexpr size_t MAX_BODY_BYTES = 64 * 1024;
    static constexpr size_t MAX_POST_ID = 64;

    Kind kind = Kind::NOTHING;
    std::string postId;
    WebhookRewardsSet rewards;
    // Why a body meant nothing (for the log; never echoes the body).
    std::string why;

    static WebhookReply Parse(std::string_view body);
    // The reward type of an item name (exact, case-sensitive); 0 for any other name.
    static int TypeOfName(std::string_view name);
    static bool IsPostId(std::string_view id);
};
