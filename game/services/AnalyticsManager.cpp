#include "game/services/AnalyticsManager.h"

#include <cmath>

#include "game/foundation/ProfileManager.h"
#include "platform/analytics/AnalyticsRegistry.h"

namespace {

namespace analytics = platform::analytics;

analytics::AnalyticsKit& Kit() { return analytics::AnalyticsRegistry::Get(); }
analytics::EventAnalyticsKit& Events() { return analytics::AnalyticsRegistry::Events(); }

// Coins that came in as a reward: a resource source to the design service, an accrual to the second.
void LogRewardGold(int goldCount, const char* itemId)
{
    Kit().ResourceEvent(analytics::ResourceFlowType::SOURCE, "Gold", static_cast<float>(goldCount), "Reward", itemId);
    Events().CurrencyAccrual(goldCount, "Gold", analytics::AccrualType::EARNED);
}

// The play-time milestone: the event with the highest passed level, and its "Starter" form for
// players still among the first levels.
void LogPlaying(const char* event, int starterMaxLevel)
{
    int m = ProfileManager::instance().profile.GetMaxLevel();
    Kit().DesignEvent(event, static_cast<float>(m));
    if (m <= starterMaxLevel) {
        Kit().DesignEvent(std::string(event) + "Starter", static_cast<float>(m));
    }
}

} // namespace

void AnalyticsManager::LogFirstRun()
{
    Kit().DesignEvent("FirstRun");
    Events().CustomEvent("FirstRun");
    Events().LevelUp(1, {{"Gold", 100}});
}

void AnalyticsManager::LogFreeGoldAtStart() { LogRewardGold(100, "StartGame"); }

void AnalyticsManager::SetCustom1(const std::string& value) { Kit().SetCustomDimension01(value); }

void AnalyticsManager::LogClaimNotificationRewardGold(int goldCount) { LogRewardGold(goldCount, "Notification"); }

void AnalyticsManager::LogAdECPM(double ecpm, const std::string& adId, const std::string& adType)
{
    // The whole part of the eCPM in hundredths (1.15 is reported as 114, as the double gives it).
    double hundredths = ecpm * 100.0;
    int price = std::isfinite(hundredths) && std::fabs(hundredths) < 2.0e9 ? static_cast<int>(hundredths) : 0;
    Events().VirtualCurrencyPayment(adId, adType, 1, price, "Ads");
}

void AnalyticsManager::LogCustomCoinApear() { Kit().DesignEvent("DailyReward:Coin:Appeared"); }

void AnalyticsManager::LogInterstitialClosed() { Kit().DesignEvent("InterstitialClosed"); }

void AnalyticsManager::LogInterstitialShow() { Kit().DesignEvent("InterstitialShow"); }

void AnalyticsManager::LogMapAddLivesTapped() {}

void AnalyticsManager::LogTitleScreenSceneLoaded()
{
    Kit().DesignEvent("TitleScreen:Show");
    Events().CustomEvent("TitleScreenShow");
}

void AnalyticsManager::LogTitleScreenPlayTapped() { Kit().DesignEvent("TitleScreen:PlayTapped"); }

void AnalyticsManager::LogTitleScreenFacebookLikeTapped() {}

void AnalyticsManager::FacebookLoginSuccess()
{
    Kit().DesignEvent("FacebookLogin:Success");
    Events().SocialNetworkConnect("social");
    Events().CustomEvent("FacebookLoginSuccess");
}

void AnalyticsManager::Log5MinutesPlaying() { LogPlaying("PlayingFor5Minutes", 5); }

void AnalyticsManager::Log10MinutesPlaying() { LogPlaying("PlayingFor10Minutes", 8); }

void AnalyticsManager::Log15MinutesPlaying() { LogPlaying("PlayingFor15Minutes", 12); }

void AnalyticsManager::LogIntroStart()
{
    Kit().DesignEvent("Intro:Start");
    platform::analytics::AnalyticsRegistry::Events().CustomEvent("IntroStart");
}

void AnalyticsManager::LogIntroSkip()
{
    Kit().DesignEvent("Intro:Skip");
    platform::analytics::AnalyticsRegistry::Events().CustomEvent("IntroSkip");
}

void AnalyticsManager::LogIntroEnd()
{
    Kit().DesignEvent("Intro:End");
    platform::analytics::AnalyticsRegistry::Events().CustomEvent("IntroEnd");
}
