// The facade's coins earned: every reward is a resource source followed by an earned accrual.
#include "game/services/AnalyticsManager.h"
#include "game/services/AnalyticsSinks.h"

using namespace analytics_sinks;

void AnalyticsManager::LogFreeGoldAtStart()
{
    // The amount is fixed here rather than passed in, and it equals the Gold figure that
    // LogFirstRun gives with its level-up.
    Safely("FreeGoldAtStart", [] { RewardGold(100, "StartGame"); });
}

void AnalyticsManager::LogClaimCoinReward(int goldCount)
{
    // goldCount goes to both services as it comes; zero or a negative count is not filtered out.
    Safely("ClaimCoinReward", [&] { RewardGold(goldCount, "Coin"); });
}

void AnalyticsManager::LogClaimDaylyRewardGold(int goldCount)
{
    Safely("ClaimDaylyRewardGold", [&] { RewardGold(goldCount, "Calendar"); });
}

void AnalyticsManager::LogClaimChestGold(int goldCount)
{
    Safely("ClaimChestGold", [&] { RewardGold(goldCount, "Chest"); });
}

void AnalyticsManager::LogClaimNotificationRewardGold(int goldCount)
{
    Safely("ClaimNotificationRewardGold", [&] { RewardGold(goldCount, "Notification"); });
}

void AnalyticsManager::LogClaimWebhookRewardGold(int goldCount)
{
    Safely("ClaimWebhookRewardGold", [&] { RewardGold(goldCount, "Webhook"); });
}

void AnalyticsManager::LogClaimMissionRewardGold(int goldCount)
{
    Safely("ClaimMissionRewardGold", [&] { RewardGold(goldCount, "Mission"); });
}

void AnalyticsManager::LogClaimPictureReward(int /*levelId*/, int animalId, bool bigRewardForPicture)
{
    Safely("ClaimPictureReward", [&] {
        // The caller passes only the flag, so the reported amount is chosen here: 25 for the big
        // reward, 15 otherwise. If the coins granted change, these figures must change too.
        RewardGold(bigRewardForPicture ? 25 : 15, "Picture");
        // Shares one guard with the coins: if RewardGold throws, this tap is not sent.
        Design().DesignEvent("Gallery:ClaimButton:Tapped", static_cast<float>(animalId));
    });
}
