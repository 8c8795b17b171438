// The facade's advertising reports: videos watched, the eCPM of each advertisement shown, the
// interstitial's show and close.
#include <cmath>

#include "game/services/AnalyticsManager.h"
#include "game/services/AnalyticsSinks.h"

using namespace analytics_sinks;

void AnalyticsManager::LogRewardedVideoWatched(const std::string& placementId)
{
    Safely("RewardedVideoWatched", [&] {
        Design().DesignEvent("RewardedVideoWatched:" + placementId);
        Events().CustomEvent("RewardedVideoWatched", {{"PlacementId", placementId}});
    });
}

void AnalyticsManager::LogAdECPM(double ecpm, const std::string& adId, const std::string& adType)
{
    Safely("AdECPM", [&] {
        // The whole part of the eCPM in hundredths, as the double gives it (1.15 is 114).
        const double hundredths = ecpm * 100.0;
        const int price = std::isfinite(hundredths) && std::fabs(hundredths) < 2.0e9 ? static_cast<int>(hundredths) : 0;
        Events().VirtualCurrencyPayment(adId, adType, 1, price, "Ads");
    });
}

void AnalyticsManager::LogInterstitialShow()
{
    Safely("InterstitialShow", [] { Design().DesignEvent("InterstitialShow"); });
}

void AnalyticsManager::LogInterstitialClosed()
{
    Safely("InterstitialClosed", [] { Design().DesignEvent("InterstitialClosed"); });
}
