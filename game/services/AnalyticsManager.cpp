#include "game/services/AnalyticsManager.h"

#include "platform/analytics/AnalyticsRegistry.h"

void AnalyticsManager::LogCustomCoinApear()
{
    platform::analytics::AnalyticsRegistry::Get().DesignEvent("DailyReward:Coin:Appeared");
}
