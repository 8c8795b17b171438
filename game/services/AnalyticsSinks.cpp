/*
 * Reads from the profile whether a level was passed, and reports rewarded coins to both services
 * in one fixed pair of calls.
 */
#include "game/services/AnalyticsSinks.h"

#include "game/foundation/ProfileManager.h"

namespace analytics_sinks {

bool LevelPassed(int level)
{
    if (level < 1 || level > 999) {
        return false;
    }
    const auto& stats = ProfileManager::instance().profile.levelStats;
    // Records are indexed by level number, so level 5 needs at least six entries.
    return static_cast<size_t>(level) < stats.size() && stats[static_cast<size_t>(level)].passed;
}

void RewardGold(int goldCount, const char* itemId)
{
    Design().ResourceEvent(analytics::ResourceFlowType::SOURCE, "Gold", static_cast<float>(goldCount), "Reward",
                           itemId);
    Events().CurrencyAccrual(goldCount, "Gold", analytics::AccrualType::EARNED);
}

} // namespace analytics_sinks
