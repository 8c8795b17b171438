/*
 * Checks the rules that depend on the clock: refilling lives, offering the daily reward and
 * reporting play time. The fixture supplies a settable current time, so a test writes time stamps
 * relative to now into the shared profile, calls one TimeEventsManager update and reads the
 * profile back. Play-time reports also depend on the cross-scene persistence object, which must be
 * ready and not paused. They are observed through a recording analytics kit and a file layer that
 * counts saves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/ProfileManager.h"
#include "game/foundation/TimeEventsManager.h"
#include "game/services/AnalyticsProfileManager.h"
#include "game/support/FlowFixture.h"
#include "game/support/foundation/JournalFileLayer.h"
#include "platform/analytics/AnalyticsRegistry.h"
#include "platform/analytics/RecordingAnalyticsKit.h"

namespace {

using platform::DateTime;
using platform::analytics::AnalyticsRegistry;
using platform::analytics::RecordingAnalyticsKit;

class TimeEventsManagerTest : public gametest::FlowFixture {
protected:
    // The raw pointer is taken before the kit is moved into the registry, which owns it from then
    // on. The kit it replaces is kept so that TearDown can put it back.
    void SetUp() override
    {
        FlowFixture::SetUp();
        auto kit = std::make_unique<RecordingAnalyticsKit>();
        analytics = kit.get();
        previousKit = AnalyticsRegistry::Set(std::move(kit));
        AnalyticsProfileManager::instance().SetFileLayer(&files);
    }
    // The file layer is a member of this fixture, while the profile manager outlives it, so the
    // manager has to let go of the pointer before the fixture is destroyed.
    void TearDown() override
    {
        AnalyticsRegistry::Set(std::move(previousKit));
        AnalyticsProfileManager::instance().SetFileLayer(nullptr);
        FlowFixture::TearDown();
    }
    Profile& P() { return ProfileManager::instance().profile; }

    RecordingAnalyticsKit* analytics = nullptr;
    std::unique_ptr<platform::analytics::AnalyticsKit> previousKit;
    fixtures::JournalFileLayer files;
    int AnalyticsSaves() const { return files.Saves("analyticsProfile1.dat"); }
};

TEST_F(TimeEventsManagerTest, LivesRefillOnePer900WholeSecondsAndCarryTheRemainder)
{
    struct Case {
        int lives;
        double startedAgo; // seconds before now
        int livesAfter;
        double startAgoAfter; // where the refill start stands afterwards
    };
    // 1000 s ago is one life of 900 s with 100 s carried over. 5000 s ago is worth five lives and
    // 500 s: the lives stop at five, yet the remainder is still kept.
    const std::vector<Case> cases = {
        {3, 1000, 4, 100},   // next life 800 s later
        {2, 2000, 4, 200},
        {4, 5000, 5, 500},   // not 9: at most five
        {3, 900.9, 3, 900.9}, // 900 whole seconds: not yet
        {3, 901, 4, 1},
        {5, 5000, 5, 5000},  // full: the start is not moved
        {7, 5000, 7, 5000},  // above five is never lowered
        {0, -50, 0, 0},      // clock set back: the refill restarts now, nothing taken
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("lives " + std::to_string(c.lives) + ", started " + std::to_string(c.startedAgo) + " s ago");
        P().lives = c.lives;
        // A negative startedAgo puts the start in the future, which is how the last row plays a
        // clock that was set back.
        P().loseLiveTimestamp = now.AddSeconds(-c.startedAgo);
        TimeEventsManager::UpdateLives();
        EXPECT_EQ(P().lives, c.livesAfter);
        EXPECT_NEAR((now - P().loseLiveTimestamp.Get()).TotalSeconds(), c.startAgoAfter, 1e-6);
    }
}

TEST_F(TimeEventsManagerTest, DailyRewardComesAfterItsTimeOnceLevel6IsPassed)
{
    struct Case {
        bool level6Passed;
        double dueIn; // seconds from now
        bool available;
    };
    // The time must be past, not merely reached: due one second ago gives the reward, due exactly
    // now does not.
    const std::vector<Case> cases = {{true, -1, true}, {true, 0, false}, {true, 3600, false}, {false, -3600, false}};
    for (const Case& c : cases) {
        // Cleared for each row, because a flag left true by the first row would make the later
        // ones fail.
        P().daylyRewardAvailable = false;
        P().levelStats[6].passed = c.level6Passed;
        P().daylyRewardTimestamp = now.AddSeconds(c.dueIn);
        TimeEventsManager::UpdateDaylyRewards();
        EXPECT_EQ(P().daylyRewardAvailable, c.available) << c.level6Passed << " " << c.dueIn;
    }
    // A new profile's zero time stamp makes it available as soon as level 6 is passed.
    P().daylyRewardAvailable = false;
    P().daylyRewardTimestamp = DateTime::Zero();
    P().levelStats[6].passed = true;
    TimeEventsManager::UpdateDaylyRewards();
    EXPECT_TRUE(P().daylyRewardAvailable);
}

TEST_F(TimeEventsManagerTest, DailyRewardTurnsUpAtTheFirstFrameAfterMidnight)
{
    now = DateTime::FromParts(2026, 3, 14, 23, 59, 59);
    P().levelStats[6].passed = true;
    P().daylyRewardTimestamp = DateTime::FromParts(2026, 3, 15); // claimed yesterday: due at midnight
    TimeEventsManager::Update();
    EXPECT_FALSE(P().daylyRewardAvailable);
    // From 23:59:59 this leads to half a second past midnight, just beyond the due time.
    Advance(1.5);
    TimeEventsManager::Update();
    EXPECT_TRUE(P().daylyRewardAvailable);
}

TEST_F(TimeEventsManagerTest, PlayTimeReportsGoOutOnceEachInOrder)
{
    gametest::TestPersistence* persistence = MakePersistence();
    persistence->SetReady(true);
    // An hour since the first run keeps this player inside the one-day limit for these reports.
    P().firstRunEverTimestamp = now.AddSeconds(-3600);
    P().realPlayTime = platform::TimeSpan::FromSeconds(250);
    P().levelStats[3].passed = true;

    struct Row {
        const char* what;
        double sincePeriodStart; // seconds of this play period
        bool paused;
        std::vector<std::string> events; // new design events
    };
    // The rows build on each other, because the reported flags stay set. Play time is the stored
    // 250 s plus the current period: 250 + 50 = 300 is not enough, 250 + 51 = 301 passes the
    // five-minute mark, and 250 + 700 = 950 passes ten and fifteen together.
    const std::vector<Row> rows = {
        {"250 + 50 s: not above 300", 50, false, {}},
        {"paused: nothing", 400, true, {}},
        {"251 + 50 s", 51, false, {"PlayingFor5Minutes", "PlayingFor5MinutesStarter"}},
        {"five reported once", 60, false, {}},
        {"above 900 at once", 700, false,
         {"PlayingFor10Minutes", "PlayingFor10MinutesStarter", "PlayingFor15Minutes", "PlayingFor15MinutesStarter"}},
        {"all done", 5000, false, {}},
    };
    // The kit keeps all events, so this index marks where the current row's new ones begin.
    size_t seen = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        persistence->SetPaused(row.paused);
        persistence->SetRunTimestamp(now.AddSeconds(-row.sincePeriodStart));
        TimeEventsManager::UpdateAnalyticsEvents();
        std::vector<std::string> got;
        for (size_t i = seen; i < analytics->Events().size(); ++i) {
            got.push_back(analytics->Events()[i].id);
            EXPECT_EQ(analytics->Events()[i].value, 3.0f) << "with the highest passed level";
        }
        seen = analytics->Events().size();
        EXPECT_EQ(got, row.events);
    }
    // Six events but three saves: one for each milestone, not one for each event.
    EXPECT_EQ(AnalyticsSaves(), 3);
}

TEST_F(TimeEventsManagerTest, PlayTimeReportsWaitForTheStartUpAndSkipOldOrBackwardPlayers)
{
    // Not yet ready (no cross-scene object, then before its first frame): nothing.
    P().firstRunEverTimestamp = now.AddSeconds(-60);
    // 2000 s is beyond all three marks, so nothing but the missing readiness can hold the reports
    // back.
    P().realPlayTime = platform::TimeSpan::FromSeconds(2000);
    TimeEventsManager::UpdateAnalyticsEvents();
    gametest::TestPersistence* persistence = MakePersistence();
    // The object now exists and has a period start, but it has not been marked ready.
    persistence->SetRunTimestamp(now);
    TimeEventsManager::UpdateAnalyticsEvents();
    EXPECT_TRUE(analytics->Events().empty());
    EXPECT_FALSE(AnalyticsProfileManager::instance().profile.first5MinutesReported);

    // A period that comes out negative (clock set back) adds nothing to the earlier play time.
    persistence->SetReady(true);
    P().realPlayTime = platform::TimeSpan::FromSeconds(200);
    // The period would be -3600 s; counted as zero, it leaves 200 s, below the first mark.
    persistence->SetRunTimestamp(now.AddSeconds(3600));
    TimeEventsManager::UpdateAnalyticsEvents();
    EXPECT_TRUE(analytics->Events().empty());

    // More than a day after the first run (or none at all): every flag set at once, nothing reported.
    P().firstRunEverTimestamp = DateTime::Zero();
    TimeEventsManager::UpdateAnalyticsEvents();
    const AnalyticsProfile& flags = AnalyticsProfileManager::instance().profile;
    EXPECT_TRUE(flags.first5MinutesReported && flags.first10MinutesReported && flags.first15MinutesReported);
    EXPECT_TRUE(analytics->Events().empty());
    // The three flags are written together in one save, and the earlier calls in this test saved
    // nothing.
    EXPECT_EQ(AnalyticsSaves(), 1);
}

} // namespace
