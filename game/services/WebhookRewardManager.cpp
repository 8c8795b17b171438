/*
 * Takes web-hook rewards through the profile in two steps: Store queues an accepted set, and
 * GrantReward removes the oldest one and books its items. Each booked item changes a profile
 * counter and passes the same amount to DatabaseManager as a delta, so both sides are told of the
 * same change.
 */
#include "game/services/WebhookRewardManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "game/foundation/Enumerations.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DatabaseManager.h"

namespace {

int SaturatingAdd(int value, int delta)
{
    int64_t sum = static_cast<int64_t>(value) + delta;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Fills the list with zeros up to the index first, so a shorter list can still take a reward:
// index 4 in a list of 2 makes it 5 long.
void AddAt(std::vector<int>& counters, size_t index, int delta)
{
    if (counters.size() <= index) {
        counters.resize(index + 1, 0);
    }
    counters[index] = SaturatingAdd(counters[index], delta);
}

} // namespace

bool WebhookRewardManager::Store(const WebhookRewardsSet& set)
{
    Profile& profile = ProfileManager::instance().profile;
    if (profile.pendingWebhookRewards.size() >= MAX_PENDING_SETS) {
        engine::log::Warning("Webhook: {} reward sets already wait; the new one is dropped", MAX_PENDING_SETS);
        return false;
    }
    profile.pendingWebhookRewards.push_back(set);
    ProfileManager::instance().Save();
    return true;
}

bool WebhookRewardManager::HasPending() { return !ProfileManager::instance().profile.pendingWebhookRewards.empty(); }

std::optional<WebhookRewardsSet> WebhookRewardManager::GrantReward()
{
    Profile& profile = ProfileManager::instance().profile;
    if (profile.pendingWebhookRewards.empty()) {
        return std::nullopt;
    }
    // Moved out before the erase, which shifts the next set into the front place.
    WebhookRewardsSet set = std::move(profile.pendingWebhookRewards.front());
    profile.pendingWebhookRewards.erase(profile.pendingWebhookRewards.begin());
    DatabaseManager& database = DatabaseManager::instance();
    for (const WebhookRewardItem& item : set.rewards) {
        int type = item.type;
        if (type >= ToInt(WEBHOOK_REWARD_TYPE::PWP_HAMMER) && type <= ToInt(WEBHOOK_REWARD_TYPE::PWP_RAINBOW)) {
            // The offset gives a zero-based slot: powerup type 3 goes to slot 2 and to POWERUP1 +
            // 2, so both enumerations must keep the powerups in the same order.
            AddAt(profile.powerups, static_cast<size_t>(type - 1), item.count);
            database.DeltaEvent(static_cast<TQD>(ToInt(TQD::POWERUP1) + type - 1), item.count);
        } else if (type >= ToInt(WEBHOOK_REWARD_TYPE::BOOSTER_MOVESx3) && type <= ToInt(WEBHOOK_REWARD_TYPE::BOOSTER_BOMBSx3)) {
            // The same scheme with boosters counted from 6: type 7 goes to slot 1 and to BOOSTER1
            // + 1.
            AddAt(profile.boosters, static_cast<size_t>(type - 6), item.count);
            database.DeltaEvent(static_cast<TQD>(ToInt(TQD::BOOSTER1) + type - 6), item.count);
        } else if (type == ToInt(WEBHOOK_REWARD_TYPE::COINS)) {
            profile.coins = SaturatingAdd(profile.coins, item.count);
            database.DeltaEvent(TQD::COINS, item.count);
            AnalyticsManager::LogClaimWebhookRewardGold(item.count);
        }
    }
    // One save holds both the removal and the rewards.
    ProfileManager::instance().Save();
    AnalyticsManager::LogClaimWebhookReward();
    return set;
}
