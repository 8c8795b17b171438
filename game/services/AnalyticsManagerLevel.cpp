// The facade's level flow: first run, level start, end and failure, tutorial tips, play-time
// milestones and the experiment group's dimension.
#include <map>
#include <string>

#include "game/foundation/ProfileManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AnalyticsSinks.h"
#include "platform/clock/DateTime.h"

using namespace analytics_sinks;

namespace {

// Completed and failed levels both build their spent list here, so the two outcomes carry the same
// three keys and stay comparable. Entries of zero are kept.
std::map<std::string, int> Spent(int movesSpent, int powerupUsed, int bought5Moves)
{
    return {{"Moves", movesSpent}, {"Powerups", powerupUsed}, {"Bought5Moves", bought5Moves}};
}

// The start and the end of a level must carry the same name to be matched, so both take it from
// here: level 7 is "Level_7".
std::string Location(int levelId) { return "Level_" + std::to_string(levelId); }

// Only level 1's tips, and only until level 1 is passed.
void TutorialTip(int level, int tip, const char* ending)
{
    // The profile is read at the moment of the call, so a tip reported after level 1 was recorded
    // as passed is dropped.
    if (level != 1 || LevelPassed(1)) {
        return;
    }
    // Tip 2 finished on level 1 gives "Tutorial:Level1:Tip2:Done".
    Design().DesignEvent("Tutorial:Level" + std::to_string(level) + ":Tip" + std::to_string(tip) + ending);
}

// The milestone of N minutes: the social app event, the design event with the highest passed
// level, and its "Starter" form for players still among the first levels.
void Playing(int minutes, int starterMaxLevel)
{
    // Read once, so all the reports of one milestone carry the same level.
    const int m = ProfileManager::instance().profile.GetMaxLevel();
    const std::string n = std::to_string(minutes);
    Social().LogAppEvent("playingFor" + n + "Minutes", static_cast<float>(m), {{"maxLevel", std::to_string(m)}});
    Design().DesignEvent("PlayingFor" + n + "Minutes", static_cast<float>(m));
    // The limit is inclusive: for the 5-minute milestone, whose limit is 5, a highest level of 5
    // still sends the "Starter" event and 6 does not. It comes on top of the general event, not in
    // its place.
    if (m <= starterMaxLevel) {
        Design().DesignEvent("PlayingFor" + n + "MinutesStarter", static_cast<float>(m));
    }
}

} // namespace

void AnalyticsManager::LogFirstRun()
{
    Safely("FirstRun", [] {
        Design().DesignEvent("FirstRun");
        Events().CustomEvent("FirstRun");
        // Gives the second service a starting point of level 1 with 100 Gold. No coin accrual is
        // sent here; LogFreeGoldAtStart does that.
        Events().LevelUp(1, {{"Gold", 100}});
    });
}

void AnalyticsManager::UpdateMaxLevel(int maxLevel, int actualGold)
{
    // There is no check for a first pass or for a higher level, so each call sends a level-up; the
    // caller decides when the level has really risen.
    Safely("UpdateMaxLevel", [&] { Events().LevelUp(maxLevel, {{"Gold", actualGold}}); });
}

void AnalyticsManager::LogLevelStarted(int levelId)
{
    Safely("LevelStarted", [&] {
        Design().ProgressionEvent(analytics::ProgressionStatus::START, "Level", std::to_string(levelId));
        // Opens the progression that LogLevelCompleted or LogLevelFailed closes under the same
        // name.
        Events().StartProgressionEvent(Location(levelId), {});
    });
}

void AnalyticsManager::LogLevelCompleted(int levelId, bool firstPass, int /*attempts*/, int /*pointsBeforeFinisher*/,
                                         int points, int /*movesLeft*/, int time, int stars, int powerupUsed,
                                         int bought5Moves, int movesSpent, int maxLevel, int actualGold)
{
    Safely("LevelCompleted", [&] {
        // The points go along as the score here, while the failure report sends its status without
        // one.
        Design().ProgressionEvent(analytics::ProgressionStatus::COMPLETE, "Level", std::to_string(levelId), points);
        Design().ResourceEvent(analytics::ResourceFlowType::SOURCE, "Stars", static_cast<float>(stars),
                               "StarsTurnover", "LevelCompleted");
        analytics::ProgressionParams params;
        params.successfulCompletion = true;
        // The time is passed on in the caller's unit, with no conversion.
        params.duration = time;
        params.spent = Spent(movesSpent, powerupUsed, bought5Moves);
        params.earned = {{"Stars", stars}, {"Points", points}};
        Events().EndProgressionEvent(Location(levelId), params);
        // A replay of a passed level sends no level-up. Stars and progression above are reported
        // for replays too.
        if (firstPass) {
            Events().LevelUp(maxLevel, {{"Gold", actualGold}});
        }
    });
}

void AnalyticsManager::LogLevelCompletedAfterHours(int level, bool firstPass)
{
    Safely("LevelCompletedAfterHours", [&] {
        // Only the first pass of every tenth level counts: level 20 goes on, level 25 or a replay
        // of 20 stops here.
        if (!firstPass || level % 10 != 0) {
            return;
        }
        platform::TimeSpan span =
            platform::DateTime::Now() - ProfileManager::instance().profile.firstRunEverTimestamp.Get();
        // A clock set before the first run gives a negative span: nothing to report.
        if (span.TotalHours() < 0.0 || span.TotalDays() > 36500.0) {
            // The upper bound of 36500 days, about a hundred years, drops spans that no real
            // player could reach.
            return;
        }
        // The level is in the name and the hours are the value: level 20 first passed 36 hours
        // after the first run sends "v1_level_finish_time_20" with hours 36.
        Engine().CustomEvent("v1_level_finish_time_" + std::to_string(level), {{"hours", span.TotalHours()}});
    });
}

void AnalyticsManager::LogLevelFailed(int levelId, int points, int time, int /*stars*/, int /*objective1Left*/,
                                      int /*objective2Left*/, int /*objective3Left*/, int powerupUsed,
                                      int bought5Moves, int movesSpent)
{
    Safely("LevelFailed", [&] {
        Design().ProgressionEvent(analytics::ProgressionStatus::FAIL, "Level", std::to_string(levelId));
        analytics::ProgressionParams params;
        params.successfulCompletion = false;
        params.duration = time;
        params.spent = Spent(movesSpent, powerupUsed, bought5Moves);
        // A failed level earns no stars, so only the points are listed and no stars source is
        // sent.
        params.earned = {{"Points", points}};
        Events().EndProgressionEvent(Location(levelId), params);
    });
}

void AnalyticsManager::LogOutOfLives(int levelId)
{
    Safely("OutOfLives", [&] { Design().DesignEvent("OutOfLives", static_cast<float>(levelId)); });
}

void AnalyticsManager::LogSkipFinisherTapped()
{
    Safely("SkipFinisherTapped", [] { Events().CustomEvent("SkipFinisherTapped"); });
}

void AnalyticsManager::LogGameTutorialTipShow(int level, int tip)
{
    Safely("GameTutorialTipShow", [&] { TutorialTip(level, tip, ":Show"); });
}

void AnalyticsManager::LogGameTutorialTipDone(int level, int tip)
{
    Safely("GameTutorialTipDone", [&] { TutorialTip(level, tip, ":Done"); });
}

// The second argument is the highest level that still counts as a starter: 5, 8 and 12 for the
// three milestones. These methods send on every call and do not touch the flags in
// AnalyticsProfile, so reporting each milestone once is up to the caller.
void AnalyticsManager::Log5MinutesPlaying() { Safely("5MinutesPlaying", [] { Playing(5, 5); }); }

void AnalyticsManager::Log10MinutesPlaying() { Safely("10MinutesPlaying", [] { Playing(10, 8); }); }

void AnalyticsManager::Log15MinutesPlaying() { Safely("15MinutesPlaying", [] { Playing(15, 12); }); }

void AnalyticsManager::SetCustom1(const std::string& value)
{
    Safely("SetCustom1", [&] { Design().SetCustomDimension01(value); });
}
