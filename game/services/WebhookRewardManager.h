#pragma once
// WebhookRewardManager: the web hook's rewards kept in the profile until the map gives them, one
// set per idle frame, oldest first. Storing a set and granting one are each a single profile save,
// so a set is given exactly once whenever the game is stopped.

#include <optional>

#include "game/foundation/WebhookRewardsSet.h"

// Responsibility: the profile's pending web-hook sets: storing and granting them.
class WebhookRewardManager {
public:
    WebhookRewardManager() = delete;

    // At most this many sets wait in the profile; a further one is dropped with a log line.
    static constexpr size_t MAX_PENDING_SETS = 50;

    // Appends an accepted set to the profile's pending sets and saves; false when the list is full.
    static bool Store(const WebhookRewardsSet& set);
    static bool HasPending();
    // Removes the first pending set, adds its rewards (saturating) with a backend delta each, saves
    // once, reports the claim and returns the set; nothing when no set waits.
    static std::optional<WebhookRewardsSet> GrantReward();
};
