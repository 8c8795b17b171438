#include "game/services/AnalyticsManager.h"

#include "game/foundation/ProfileManager.h"
#include "platform/analytics/AnalyticsRegistry.h"

namespace {

platform::analytics::AnalyticsKit& Kit() { return platform::analytics::AnalyticsRegistry::Get(); }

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

void AnalyticsManager::LogAdECPM(double /*ecpm*/, const std::string& /*adId*/, const std::string& /*adType*/)
{
    // A purchase record for the second service; the design-event kit has no such record.
}

void AnalyticsManager::LogCustomCoinApear() { Kit().DesignEvent("DailyReward:Coin:Appeared"); }

void AnalyticsManager::LogInterstitialClosed() { Kit().DesignEvent("InterstitialClosed"); }

void AnalyticsManager::LogInterstitialShow() { Kit().DesignEvent("InterstitialShow"); }

void AnalyticsManager::LogMapAddLivesTapped() {}

void AnalyticsManager::Log5MinutesPlaying() { LogPlaying("PlayingFor5Minutes", 5); }

void AnalyticsManager::Log10MinutesPlaying() { LogPlaying("PlayingFor10Minutes", 8); }

void AnalyticsManager::Log15MinutesPlaying() { LogPlaying("PlayingFor15Minutes", 12); }
