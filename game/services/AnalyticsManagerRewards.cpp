// The facade's rewards: the coin on the board, the daily calendar, the gallery's claim, webhook and
// social presents, missions.
#include "game/services/AnalyticsManager.h"
#include "game/services/AnalyticsSinks.h"

using namespace analytics_sinks;

void AnalyticsManager::LogCustomCoinApear()
{
    // The coin's three outcomes share the prefix "DailyReward:Coin:", which keeps them together as
    // one group in the reports.
    Safely("CustomCoinApear", [] { Design().DesignEvent("DailyReward:Coin:Appeared"); });
}

void AnalyticsManager::LogCustomCoinCollected()
{
    Safely("CustomCoinCollected", [] { Design().DesignEvent("DailyReward:Coin:Collected"); });
}

void AnalyticsManager::LogCustomCoinNotCollected()
{
    Safely("CustomCoinNotCollected", [] { Design().DesignEvent("DailyReward:Coin:NotCollected"); });
}

void AnalyticsManager::LogCustomCallendarDisplayed()
{
    // Only the display and the collection are reported; LogCustomCallendarClosed sends nothing.
    Safely("CustomCallendarDisplayed", [] { Design().DesignEvent("DailyReward:Calendar:Displayed"); });
}

void AnalyticsManager::LogCustomDaylyRewardCollected(int daysFromGrant)
{
    // The day count is the event's value, not part of its name, so all the days gather under one
    // event.
    Safely("CustomDaylyRewardCollected",
           [&] { Design().DesignEvent("DailyReward:Calendar:Collected", static_cast<float>(daysFromGrant)); });
}

void AnalyticsManager::LogDaylyRewardGranted()
{
    // This event and the doubled one start with "DaylyReward", not the "DailyReward" of the
    // calendar. The text is the key in the reports, so changing a letter would start a separate
    // event.
    Safely("DaylyRewardGranted", [] { Design().DesignEvent("DaylyReward:Granted"); });
}

void AnalyticsManager::LogDaylyRewardDoubled()
{
    Safely("DaylyRewardDoubled", [] { Design().DesignEvent("DaylyReward:Doubled"); });
}

void AnalyticsManager::LogGalleryClaimShow(int animalId)
{
    // The counterpart of "Gallery:ClaimButton:Tapped" in LogClaimPictureReward; both carry the
    // animal's number, so shows can be compared with taps.
    Safely("GalleryClaimShow",
           [&] { Design().DesignEvent("Gallery:ClaimButton:Show", static_cast<float>(animalId)); });
}

void AnalyticsManager::LogClaimWebhookReward()
{
    // Marks only the claim; the coins are reported by LogClaimWebhookRewardGold.
    Safely("ClaimWebhookReward", [] { Events().CustomEvent("ClaimWebhookReward"); });
}

void AnalyticsManager::LogFecebookPresentShownOnMap()
{
    Safely("FecebookPresentShownOnMap", [] { Events().CustomEvent("FecebookPresentShownOnMap"); });
}

void AnalyticsManager::LogFecebookPresentPopupShowMeTapped()
{
    Safely("FecebookPresentPopupShowMeTapped", [] { Events().CustomEvent("FecebookPresentPopupShowMeTapped"); });
}

void AnalyticsManager::LogMissionStarted(const std::string& missionId)
{
    Safely("MissionStarted", [&] { Events().CustomEvent("MissionStarted", {{"missionId", missionId}}); });
}

void AnalyticsManager::LogMissionThresholdAchieved(const std::string& missionId, int threshold)
{
    Safely("MissionThresholdAchieved", [&] {
        // The threshold is joined to the name and the mission stays a parameter: threshold 50
        // sends "MissionThresholdAchieved50", an event apart from those of other thresholds.
        Events().CustomEvent("MissionThresholdAchieved" + std::to_string(threshold), {{"missionId", missionId}});
    });
}

void AnalyticsManager::LogAllMissionsFinished(int days)
{
    // The days are sent as a number, unlike the mission ids above, which are text.
    Safely("AllMissionsFinished", [&] { Events().CustomEvent("AllMissionsFinished", {{"days", days}}); });
}
