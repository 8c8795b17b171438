#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/foundation/LevelManager.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/StartupScene.h"
#include "game/map/MissionsManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsProfileManager.h"
#include "game/services/DatabaseManager.h"
#include "game/services/LocalNotificationsIds.h"
#include "game/services/SecondAnalyticsObject.h"
#include "game/services/WebhookRewardRequestManager.h"
#include "game/shop/IAPManager.h"
#include "game/shop/SpecialOffersManager.h"
#include "game/support/foundation/StartupFixture.h"

namespace {

class PersistenceObjectIntegrationTest : public gametest::StartupFixture {
protected:
    // Looked up at each use, so no test holds a profile reference across a restart.
    Profile& P() { return ProfileManager::instance().profile; }

    // The journal's lines that are in the given set, in order of their first occurrence.
    std::vector<std::string> FirstOccurrences(const std::vector<std::string>& wanted) const
    {
        // The walk follows the journal and not the wanted list, so comparing the result with the
        // wanted list checks both presence and order. A journal of b, a, b with a and b wanted
        // gives b, a.
        std::vector<std::string> got;
        for (const std::string& line : journal.lines) {
            bool isWanted = std::find(wanted.begin(), wanted.end(), line) != wanted.end();
            if (isWanted && std::find(got.begin(), got.end(), line) == got.end()) {
                got.push_back(line);
            }
        }
        return got;
    }
};

TEST_F(PersistenceObjectIntegrationTest, StartUpRunsItsStepsInOrderAndSkipsAMissingTemplate)
{
    // A save from an earlier run that ended in a lost level with two kinds of boosters owed, and the
    // reminders it scheduled; no analytics profile yet, so the experiment group is drawn.
    P().lives = 3;
    // The three debts are settled by separate steps of the start-up: one life, two moves boosters
    // and one booster of kind 1.
    P().loseLiveAtStart = true;
    P().addMovesOnNextLevel = {1, 1};
    P().addBoostersOnNextLevel = {1};
    ASSERT_TRUE(ProfileManager::instance().Save());
    LocalNotificationsIds ids;
    ids.Add(3);
    ids.Add(4);
    ASSERT_TRUE(LocalNotificationsIds::Save(ids));
    // Drops the profile from memory after saving it, so the values checked below must have come
    // from the file.
    ProfileManager::instance().ClearProfile();
    engine::Resources::UnregisterTemplate(StartupScene::WEBHOOK);
    JournalTemplates();
    // Setting up the save has written journal lines of its own, which would otherwise count as the
    // start-up's.
    journal.lines.clear();

    Start(1);

    // Both group lines are listed because the draw is not known in advance; the one that was not
    // drawn is taken out below. Lines outside this list may stand between these without failing
    // the test.
    const std::vector<std::string> order = {
        "make Prefabs/AdsManager",
        "ads disable ogury",
        "ads no location check",
        "ads no storage check",
        "ads init 3",
        "ads video listener",
        "ads interstitial listener",
        "read profile1.dat",
        "save transactions1.dat",
        "save analyticsProfile1.dat",
        "save profile1.dat",
        "store init 14",
        "social init",
        "channel dayly_rewards",
        "channel lives",
        "channel special_gifts",
        "channel missions",
        "make Prefabs/GameAnalytics",
        "analytics init",
        "make Prefabs/SecondAnalyticsObject",
        "dimension TestGroupA",
        "dimension TestGroupB",
        "read notifications.dat",
        "cancel 3",
        "cancel 4",
        "make Prefabs/BackendClient",
    };
    std::vector<std::string> got = FirstOccurrences(order);
    std::vector<std::string> expected = order;
    // This is the group to remove: with experiment 1 the TestGroupB line goes and TestGroupA stays
    // expected.
    std::string group = AnalyticsProfileManager::instance().profile.experiment == 1 ? "dimension TestGroupB"
                                                                                     : "dimension TestGroupA";
    expected.erase(std::find(expected.begin(), expected.end(), group));
    EXPECT_EQ(got, expected);
    EXPECT_EQ(journal.Count("save profile1.dat"), 3) << "a save each for the life and both booster lists";
    EXPECT_EQ(journal.Count("save analyticsProfile1.dat"), 2) << "created, then the group drawn";
    // IndexOf gives -1 for a line that is not in the journal.
    EXPECT_EQ(journal.IndexOf("make Prefabs/WebhookRewardRequestManager"), -1);
    EXPECT_EQ(WebhookRewardRequestManager::instance, nullptr) << "the missing template is skipped";
    EXPECT_EQ(journal.IndexOf("make Prefabs/InAppReview"), -1);
    ASSERT_NE(AdsManager::instance, nullptr);
    ASSERT_NE(IAPManager::instance(), nullptr);
    EXPECT_EQ(store->ids.size(), 14u);
    EXPECT_EQ(store->ids.front(), "com.velmora.zembarra.gold1");
    EXPECT_EQ(store->ids.back(), "com.velmora.zembarra.push40");
    EXPECT_TRUE(SpecialOffersManager::offersList && !SpecialOffersManager::offersList->offers.empty());
    EXPECT_FALSE(MissionsManager::missionsList.missions.empty());
    EXPECT_FALSE(LevelManager::difficultyStats.empty());
    // Once the old reminders are cancelled their id file is deleted, so a later start does not
    // cancel them again.
    EXPECT_FALSE(std::filesystem::exists(folder / "notifications.dat"));

    // The state the start-up left, and the first frame's work.
    EXPECT_EQ(P().lives, 2);
    EXPECT_FALSE(P().loseLiveAtStart);
    // A new profile has 2 of each of the first three boosters. The two moves entries make 2 + 2 =
    // 4 here, and the single entry for kind 1 makes 2 + 1 = 3 below.
    EXPECT_EQ(P().boosters[0], 4);
    EXPECT_EQ(P().boosters[1], 3);
    EXPECT_TRUE(P().addMovesOnNextLevel.empty() && P().addBoostersOnNextLevel.empty());
    PersistenceObject* persistence = PersistenceObject::instance;
    ASSERT_NE(persistence, nullptr);
    EXPECT_TRUE(persistence->ReadyToGo());
    // The save written above makes this a later run, which is also why no FirstRun event may be
    // counted.
    EXPECT_FALSE(persistence->FirstRunEver());
    EXPECT_TRUE(persistence->BackendInitialized());
    EXPECT_EQ(persistence->levelNumber, 1);
    EXPECT_EQ(persistence->levelName, "level1");
    EXPECT_TRUE(persistence->level.has_value());
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    EXPECT_EQ(analytics->Count("FirstRun"), 0);

    // The social kit's own answer reports the activation.
    ASSERT_TRUE(social->pendingDone);
    social->initialized = true;
    social->pendingDone();
    EXPECT_EQ(journal.Count("social activate"), 1);
}

TEST_F(PersistenceObjectIntegrationTest, ARestartIsNoFirstRunAndSettlesWhatTheLastRunOwed)
{
    // There is no save in the folder yet, so this start counts as the first run ever.
    Start(1);
    PersistenceObject* persistence = PersistenceObject::instance;
    ASSERT_NE(persistence, nullptr);
    EXPECT_TRUE(persistence->FirstRunEver());
    EXPECT_EQ(analytics->Count("FirstRun"), 1);
    EXPECT_EQ(events->Count("custom", "FirstRun"), 1);
    EXPECT_EQ(events->Count("levelUp"), 1);
    EXPECT_EQ(analytics->Count("Source:Gold:Reward:StartGame"), 1);
    EXPECT_EQ(P().firstRunEverTimestamp.Get(), now);
    int experiment = AnalyticsProfileManager::instance().profile.experiment;
    // The group is drawn at random, so only its range can be checked here; the restart then has to
    // keep the value.
    EXPECT_TRUE(experiment == 1 || experiment == 2);

    // The run ends in the out-of-moves window with 3 lives; the profile is linked to the backend.
    P().lives = 3;
    P().loseLiveAtStart = true;
    P().addMovesOnNextLevel = {1, 1};
    P().onlineProfile = true;
    P().onlineProfileId = "player";
    ProfileManager::instance().Save();
    platform::DateTime firstRun = now;
    // Moves the clock on by a minute, so a first-run stamp written again at the restart would
    // differ from the saved one.
    Advance(60);
    // The events of the first run would otherwise still be counted after the restart.
    analytics->Clear();

    Restart(1);
    persistence = PersistenceObject::instance;
    ASSERT_NE(persistence, nullptr);
    EXPECT_FALSE(persistence->FirstRunEver());
    EXPECT_EQ(analytics->Count("FirstRun"), 0);
    EXPECT_EQ(P().firstRunEverTimestamp.Get(), firstRun) << "stamped once";
    EXPECT_EQ(AnalyticsProfileManager::instance().profile.experiment, experiment) << "drawn once";
    EXPECT_EQ(journal.Count("dimension TestGroupA") + journal.Count("dimension TestGroupB"), 1);
    // One life is taken for the level that was lost, 3 - 1 = 2, and the flag is cleared so the
    // next start does not take another.
    EXPECT_EQ(P().lives, 2);
    EXPECT_FALSE(P().loseLiveAtStart);
    EXPECT_EQ(P().boosters[0], 4) << "two moves boosters";
    EXPECT_EQ(DatabaseManager::instance().transactions.booster1, 2) << "one backend change of +2";
    EXPECT_TRUE(P().addMovesOnNextLevel.empty());

    // With no life left the start-up still clears the flag.
    P().lives = 0;
    P().loseLiveAtStart = true;
    ProfileManager::instance().Save();
    Restart(1);
    EXPECT_EQ(P().lives, 0);
    EXPECT_FALSE(P().loseLiveAtStart);
}

TEST_F(PersistenceObjectIntegrationTest, ASecondCopyGoesAtOnceAndLevelsChangeOnlyToLevelsThatExist)
{
    Start(1);
    PersistenceObject* persistence = PersistenceObject::instance;
    ASSERT_NE(persistence, nullptr);
    // A mark that a new or reset instance would not carry, so the check below shows the first
    // object is still in place.
    persistence->lastPassedLevel = 12;
    journal.lines.clear();

    engine::GameObject* copy = engine::GameObject::Create("PersistenceObject");
    copy->AddComponent<PersistenceObject>();
    // Gives the copy a frame in which it could start its work; the first instance must stay and
    // the journal must stay empty.
    engine->Step();
    EXPECT_EQ(PersistenceObject::instance, persistence);
    EXPECT_EQ(persistence->lastPassedLevel, 12);
    EXPECT_TRUE(journal.lines.empty()) << "the copy did no start-up work";

    EXPECT_TRUE(persistence->SetActiveLevel(3));
    EXPECT_EQ(persistence->levelName, "level3");
    // There is no such level, so the call returns false and number, name and loaded level all stay
    // those of level 3.
    EXPECT_FALSE(persistence->SetActiveLevel(9999));
    EXPECT_EQ(persistence->levelNumber, 3) << "a missing level keeps the active one";
    EXPECT_EQ(persistence->levelName, "level3");
    ASSERT_TRUE(persistence->level.has_value());
}

TEST_F(PersistenceObjectIntegrationTest, PauseCountsOnlyThePlayedTimeAndResumeCancelsTheReminders)
{
    Start(1);
    PersistenceObject* persistence = PersistenceObject::instance;
    // Fewer lives than the full 5, with the refill time counted from now, gives the pause a lives
    // reminder to schedule.
    P().lives = 2;
    P().loseLiveTimestamp = now;
    Advance(120);
    journal.lines.clear();
    engine->SetPaused(true);
    EXPECT_TRUE(persistence->ApplicationPaused());
    // The 120 seconds between start and pause are added to the saved play time at the pause.
    EXPECT_NEAR(P().realPlayTime.Get().TotalSeconds(), 120.0, 1e-6);
    // Needed beside the next check: a missing save would have index -1, which is also smaller than
    // the index of the reminder.
    EXPECT_GE(journal.IndexOf("save profile1.dat"), 0);
    EXPECT_LT(journal.IndexOf("save profile1.dat"), journal.IndexOf("schedule lives")) << "saved, then scheduled";
    EXPECT_TRUE(std::filesystem::exists(folder / "notifications.dat"));

    // Ten minutes away count for nothing; the time played after the return does.
    Advance(600);
    // Lowered by hand, so a raised flag after the resume can only have been set by the resume.
    DatabaseManager::instance().mustCheckProfileOnServer = false;
    engine->SetPaused(false);
    EXPECT_FALSE(persistence->ApplicationPaused());
    // The resume starts a new stretch of play at the current time, and that keeps the 600 seconds
    // away out of the total.
    EXPECT_EQ(persistence->RunTimestamp(), now);
    EXPECT_TRUE(DatabaseManager::instance().mustCheckProfileOnServer);
    EXPECT_FALSE(std::filesystem::exists(folder / "notifications.dat"));
    ASSERT_EQ(notifications->cancelled.size(), 1u) << "the lives reminder scheduled at the pause";
    Advance(60);
    engine->SetPaused(true);
    // 120 seconds before the pause and 60 after the return make 180.
    EXPECT_NEAR(P().realPlayTime.Get().TotalSeconds(), 180.0, 1e-6);

    // A clock set back while playing adds nothing.
    engine->SetPaused(false);
    // The clock now stands before the resume time. Adding the difference would take 300 seconds
    // off, so the total has to stay at 180.
    Advance(-300);
    engine->SetPaused(true);
    EXPECT_NEAR(P().realPlayTime.Get().TotalSeconds(), 180.0, 1e-6);
}

TEST_F(PersistenceObjectIntegrationTest, TheEditorStartsAtItsLevelAndPhonesAndTheEditorStartTheSocialKit)
{
    // One platform with the level the start must open and whether the social kit is started on it.
    struct Row {
        engine::PlatformKind platform;
        int level;
        bool social;
    };
    const Row rows[] = {
        {engine::PlatformKind::ANDROID, 1, true}, {engine::PlatformKind::IOS, 1, true},
        {engine::PlatformKind::EDITOR, 781, true}, {engine::PlatformKind::DESKTOP, 1, false},
        {engine::PlatformKind::WEB, 1, false},
    };
    // The editor's level, in a resources folder of its own that has it.
    std::filesystem::path previousRoot = engine::Resources::Root();
    std::filesystem::path root = folder / "resources";
    std::filesystem::create_directories(root);
    // Everything except the levels is linked to the real resources, so the start-up finds what it
    // needs without copying it. Levels is left out because a link there would put the added level
    // file into the real folder.
    for (const auto& entry : std::filesystem::directory_iterator(previousRoot)) {
        if (entry.path().filename() != "Levels") {
            std::filesystem::create_directory_symlink(entry.path(), root / entry.path().filename());
        }
    }
    std::filesystem::create_directories(root / "Levels");
    std::filesystem::copy_file(previousRoot / "Levels/level1.bytes", root / "Levels/level1.bytes");
    // The editor only needs a level of that number to exist, so the bytes of level 1 serve under
    // the second name.
    std::filesystem::copy_file(previousRoot / "Levels/level1.bytes", root / "Levels/level781.bytes");
    engine::Resources::SetRoot(root);
    // The settings must name the new folder as well, because each row configures the application
    // again from the current settings and changes the platform alone.
    engine::ApplicationSettings withRoot = engine::Application::Settings();
    withRoot.resourcesDir = root.string();
    engine::Application::Configure(withRoot);
    bool first = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(engine::Application::PlatformName(row.platform)));
        engine::ApplicationSettings settings = engine::Application::Settings();
        settings.platform = row.platform;
        engine::Application::Configure(settings);
        // Cleared for each row, so the count of social init lines belongs to this start alone.
        journal.lines.clear();
        if (first) {
            Start(2);
            first = false;
        } else {
            Restart(2);
        }
        ASSERT_NE(PersistenceObject::instance, nullptr);
        EXPECT_EQ(PersistenceObject::instance->levelNumber, row.level);
        EXPECT_EQ(journal.Count("social init"), row.social ? 1 : 0);
    }
    // Later tests in the same process load from the real resources again.
    engine::Resources::SetRoot(previousRoot);
}

} // namespace
