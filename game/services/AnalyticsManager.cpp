/*
 * Translates each game event into records for up to three analytics kits: design, resource and
 * progression events for the first, custom, currency and level events for the second, and one
 * timing event for the engine's own. Values mostly pass straight through from the caller, while
 * some reports first consult the player's profile to decide whether they apply. Helpers in the
 * unnamed namespaces hold what several reports share, so their event names and fields stay alike.
 * Nothing is remembered between calls, so reporting something just once is up to the caller.
 */
#include "game/services/AnalyticsManager.h"

#include <cmath>
#include <map>
#include <string>

#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "platform/analytics/AnalyticsRegistry.h"
#include "platform/clock/DateTime.h"

namespace {

namespace analytics = platform::analytics;

// The three accessors ask the registry at each call, so no reference to a kit is held here between
// reports.
analytics::AnalyticsKit& Kit() { return analytics::AnalyticsRegistry::Get(); }
analytics::EventAnalyticsKit& Events() { return analytics::AnalyticsRegistry::Events(); }
analytics::EngineAnalyticsKit& EngineEvents() { return analytics::AnalyticsRegistry::EngineEvents(); }

std::string LevelText(int levelId) { return std::to_string(levelId); }

// Shared by completed and failed levels, so both use the same keys. A count of zero is still sent.
std::map<std::string, int> Spent(int movesSpent, int powerupUsed, int bought5Moves)
{
    return {{"Moves", movesSpent}, {"Powerups", powerupUsed}, {"Bought5Moves", bought5Moves}};
}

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
    // The limit is inclusive. With a highest level of 7, the 10-minute report (limit 8) sends both
    // events, while the 5-minute one (limit 5) sends just the plain form.
    if (m <= starterMaxLevel) {
        Kit().DesignEvent(std::string(event) + "Starter", static_cast<float>(m));
    }
}

} // namespace

void AnalyticsManager::LogFirstRun()
{
    Kit().DesignEvent("FirstRun");
    Events().CustomEvent("FirstRun");
    // The 100 coins are a literal here and again in LogFreeGoldAtStart; neither reads the real
    // balance, so a change to the starting coins must be made in both.
    Events().LevelUp(1, {{"Gold", 100}});
}

void AnalyticsManager::LogFreeGoldAtStart() { LogRewardGold(100, "StartGame"); }

void AnalyticsManager::SetCustom1(const std::string& value) { Kit().SetCustomDimension01(value); }

void AnalyticsManager::LogClaimNotificationRewardGold(int goldCount) { LogRewardGold(goldCount, "Notification"); }

void AnalyticsManager::LogAdECPM(double ecpm, const std::string& adId, const std::string& adType)
{
    // The whole part of the eCPM in hundredths (1.15 is reported as 114, as the double gives it).
    double hundredths = ecpm * 100.0;
    // Casting a double that an int cannot hold is undefined, so NaN, infinity and values of 2.0e9
    // or more in size become 0; the bound lies just under the int maximum of 2147483647. An eCPM
    // of 2.5 gives 250, one of 25000000 gives 0.
    int price = std::isfinite(hundredths) && std::fabs(hundredths) < 2.0e9 ? static_cast<int>(hundredths) : 0;
    Events().VirtualCurrencyPayment(adId, adType, 1, price, "Ads");
}

void AnalyticsManager::LogCustomCoinApear() { Kit().DesignEvent("DailyReward:Coin:Appeared"); }

void AnalyticsManager::LogInterstitialClosed() { Kit().DesignEvent("InterstitialClosed"); }

void AnalyticsManager::LogInterstitialShow() { Kit().DesignEvent("InterstitialShow"); }

void AnalyticsManager::LogMapAddLivesTapped() {}

void AnalyticsManager::LogMapStartLevelWindowCloseTapped() {}

void AnalyticsManager::LogMapPlayTapped()
{
    // Only the very first Play of the game is reported.
    PersistenceObject* persistence = PersistenceObject::instance;
    // Without a persistence object the level counts as 0, so nothing is reported.
    int level = persistence != nullptr ? persistence->levelNumber : 0;
    const Profile& profile = ProfileManager::instance().profile;
    // Entry 1 stands for level 1. The size test guards the index, and a profile too short to have
    // that entry counts as not passed. Each Play before the level is passed sends the event again.
    if (level == 1 && !(profile.levelStats.size() > 1 && profile.levelStats[1].passed)) {
        Kit().DesignEvent("MapStartLevel1PlayTapped");
    }
}

void AnalyticsManager::LogOutOfLives(int levelId) { Kit().DesignEvent("OutOfLives", static_cast<float>(levelId)); }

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

void AnalyticsManager::LogLevelStarted(int levelId)
{
    Kit().ProgressionEvent(analytics::ProgressionStatus::START, "Level", LevelText(levelId));
    // The name built here, such as "Level_12", must match the one in LogLevelCompleted and
    // LogLevelFailed, as the end of a progression is tied to its start by name.
    Events().StartProgressionEvent("Level_" + LevelText(levelId), {});
}

// The parameters with commented-out names are accepted from the caller but not reported.
void AnalyticsManager::LogLevelCompleted(int levelId, bool firstPass, int /*attempts*/, int /*pointsBeforeFinisher*/,
                                         int points, int /*movesLeft*/, int time, int stars, int powerupUsed,
                                         int bought5Moves, int movesSpent, int maxLevel, int actualGold)
{
    Kit().ProgressionEvent(analytics::ProgressionStatus::COMPLETE, "Level", LevelText(levelId), points);
    Kit().ResourceEvent(analytics::ResourceFlowType::SOURCE, "Stars", static_cast<float>(stars), "StarsTurnover",
                        "LevelCompleted");
    analytics::ProgressionParams params;
    params.successfulCompletion = true;
    params.duration = time;
    params.spent = Spent(movesSpent, powerupUsed, bought5Moves);
    params.earned = {{"Stars", stars}, {"Points", points}};
    Events().EndProgressionEvent("Level_" + LevelText(levelId), params);
    // A replay of a passed level raises no level-up. The level sent is maxLevel, the player's
    // highest, not the level just played.
    if (firstPass) {
        Events().LevelUp(maxLevel, {{"Gold", actualGold}});
    }
}

void AnalyticsManager::LogLevelCompletedAfterHours(int level, bool firstPass)
{
    // Passing level 20 for the first time sends "v1_level_finish_time_20"; level 21, or a replay
    // of 20, sends nothing.
    if (!firstPass || level % 10 != 0) {
        return;
    }
    platform::TimeSpan span = platform::DateTime::Now() - ProfileManager::instance().profile.firstRunEverTimestamp.Get();
    // 36500 days is about a hundred years, longer than anyone can have played, so such a span can
    // only come from an unusable start time or device clock and is dropped.
    if (span.TotalDays() > 36500.0) {
        return;
    }
    EngineEvents().CustomEvent("v1_level_finish_time_" + LevelText(level), {{"hours", span.TotalHours()}});
}

// Unlike a completed level, a failed one sends no score with the progression event and no stars,
// neither as a resource nor among the earned items. The points still go to the second kit.
void AnalyticsManager::LogLevelFailed(int levelId, int points, int time, int /*stars*/, int /*objective1Left*/,
                                      int /*objective2Left*/, int /*objective3Left*/, int powerupUsed,
                                      int bought5Moves, int movesSpent)
{
    Kit().ProgressionEvent(analytics::ProgressionStatus::FAIL, "Level", LevelText(levelId));
    analytics::ProgressionParams params;
    params.successfulCompletion = false;
    params.duration = time;
    params.spent = Spent(movesSpent, powerupUsed, bought5Moves);
    params.earned = {{"Points", points}};
    Events().EndProgressionEvent("Level_" + LevelText(levelId), params);
}

void AnalyticsManager::LogSkipFinisherTapped() { Events().CustomEvent("SkipFinisherTapped"); }

void AnalyticsManager::LogBought5Moves(int /*levelId*/, bool /*gameOver*/)
{
    // The price of 90 is written out in both records rather than passed in; the two must change
    // together, and LogBought5Lives has its own pair.
    Kit().ResourceEvent(analytics::ResourceFlowType::SINK, "Gold", 90.0f, "Continuity", "5Moves");
    Events().VirtualCurrencyPayment("5Moves", "Continuity_5Moves", 1, 90, "Gold");
}

void AnalyticsManager::LogBought5Lives(int /*levelId*/, const std::string& /*scene*/)
{
    Kit().ResourceEvent(analytics::ResourceFlowType::SINK, "Gold", 90.0f, "Continuity", "5Lives");
    Events().VirtualCurrencyPayment("5Lives", "Continuity_5Lives", 1, 90, "Gold");
}

void AnalyticsManager::LogRewardedVideoWatched(const std::string& placementId)
{
    // The first kit gets the placement inside the event name, for example
    // "RewardedVideoWatched:Photo"; the second keeps one name and takes it as a parameter.
    Kit().DesignEvent("RewardedVideoWatched:" + placementId);
    Events().CustomEvent("RewardedVideoWatched", {{"PlacementId", placementId}});
}

void AnalyticsManager::LogGetFree5Moves(int /*levelId*/)
{
    Kit().DesignEvent("GetFree5Moves");
    Events().CustomEvent("GetFree5Moves");
}

// goldCount goes to both kits as given, never multiplied by count. The count itself reaches only
// the second kit.
void AnalyticsManager::LogBoughtPowerup(int /*levelId*/, const std::string& type, int count, int goldCount)
{
    Kit().ResourceEvent(analytics::ResourceFlowType::SINK, "Gold", static_cast<float>(goldCount), "Powerup", type);
    Events().VirtualCurrencyPayment("Powerup_" + type, "Powerup", count, goldCount, "Gold");
}

// The two records differ in detail: the first carries the numeric id as its value, the second has
// the type in its name and no id. LogBoosterUse follows the same scheme.
void AnalyticsManager::LogPowerupUse(int /*levelId*/, const std::string& type, int id)
{
    Kit().DesignEvent("PowerupUse", static_cast<float>(id));
    Events().CustomEvent("PowerupUse_" + type);
}

void AnalyticsManager::LogBoosterUse(int /*levelId*/, const std::string& type, int id)
{
    Kit().DesignEvent("BoosterUse", static_cast<float>(id));
    Events().CustomEvent("BoosterUse_" + type);
}

void AnalyticsManager::LogClaimCoinReward(int goldCount) { LogRewardGold(goldCount, "Coin"); }

void AnalyticsManager::LogCustomPowerupBuySuccess() { Kit().DesignEvent("PowerUp:Buy:Success"); }

void AnalyticsManager::LogCustomCoinCollected() { Kit().DesignEvent("DailyReward:Coin:Collected"); }

void AnalyticsManager::LogCustomCoinNotCollected() { Kit().DesignEvent("DailyReward:Coin:NotCollected"); }

namespace {

// The suffix arrives with its own colon, so level 1, tip 2 and ":Done" give
// "Tutorial:Level1:Tip2:Done". Any other level, or level 1 once passed, sends nothing; a profile
// without an entry for level 1 counts as not passed.
void LogTutorialTip(int level, int tip, const char* what)
{
    const Profile& profile = ProfileManager::instance().profile;
    bool passed = profile.levelStats.size() > 1 && profile.levelStats[1].passed;
    if (level != 1 || passed) {
        return;
    }
    Kit().DesignEvent("Tutorial:Level" + std::to_string(level) + ":Tip" + std::to_string(tip) + what);
}

} // namespace

void AnalyticsManager::LogGameTutorialTipShow(int level, int tip) { LogTutorialTip(level, tip, ":Show"); }

void AnalyticsManager::LogGameTutorialTipDone(int level, int tip) { LogTutorialTip(level, tip, ":Done"); }

void AnalyticsManager::LogCoinTutorialTipShow(int /*level*/, int /*number*/) {}

void AnalyticsManager::LogCoinTutorialTipDone(int /*level*/, int /*number*/) {}

void AnalyticsManager::LogIntroStart()
{
    Kit().DesignEvent("Intro:Start");
    // The same kit that Events() returns, reached by its full name; the other two intro reports do
    // likewise.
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
