/*
 * Checks the notifications manager from both sides: the reminders it schedules when the game is
 * paused and cancels when it becomes active, and the rewards it takes from push messages.
 * Recording kits stand in the registries, so each test sets profile fields and the clock, calls
 * the manager and reads what the kit was asked to do. Cancelling depends on the ids file that a
 * pause wrote before it. A push passes through parsing and the kit queue to the cross-scene object
 * on the next engine step, while granting is tested by itself against the profile, the
 * transactions queue and the saved data.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/foundation/ProfileManager.h"
#include "game/map/MissionsTexts.h"
#include "game/services/DatabaseManager.h"
#include "game/services/LocalNotificationsIds.h"
#include "game/services/NotificationsManager.h"
#include "game/support/FlowFixture.h"
#include "game/support/services/RecordingKits.h"
#include "platform/analytics/AnalyticsRegistry.h"
#include "platform/analytics/RecordingAnalyticsKit.h"
#include "platform/kit/KitQueue.h"
#include "platform/kit/KitSystem.h"
#include "platform/notifications/NotificationsRegistry.h"

namespace {

using platform::DateTime;
using Data = std::map<std::string, std::string>;
using Rewards = std::vector<NotificationRewardItem>;

// Replaces the notification and analytics kits for one test and resets the singletons that the
// manager reads. The registries own the kits; the fixture keeps plain pointers to them, which are
// valid until TearDown sets the registries to null.
class NotificationsManagerIntegrationTest : public gametest::FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        auto kit = std::make_unique<fixtures::RecordingNotificationsKit>(journal);
        // The pointer has to be taken before the move, since the unique_ptr is empty afterwards.
        notifications = kit.get();
        platform::notifications::NotificationsRegistry::Set(std::move(kit));
        auto analyticsKit = std::make_unique<platform::analytics::RecordingAnalyticsKit>();
        analytics = analyticsKit.get();
        platform::analytics::AnalyticsRegistry::Set(std::move(analyticsKit));
        platform::kit::KitSystem::Install(*engine);
        // The queue and the transactions below belong to the whole process, so work left by an
        // earlier test would otherwise run or be counted in this one.
        platform::kit::KitQueue::Main().Clear();
        DatabaseManager::instance().transactions = TransactionsQueue{};
        // Five lives are a full set, so no lives reminder mixes into a test that does not lower
        // the number.
        P().lives = 5;
    }
    void TearDown() override
    {
        // The registries outlive the fixture, so the kits are dropped here and do not stay
        // registered for the next test.
        platform::notifications::NotificationsRegistry::Set(nullptr);
        platform::analytics::AnalyticsRegistry::Set(nullptr);
        FlowFixture::TearDown();
    }
    // Returns a reference to the singleton's own profile, so a write through it is what the
    // manager sees at its next call.
    Profile& P() { return ProfileManager::instance().profile; }

    // What the pause scheduled: channel and local fire time of each reminder.
    std::vector<std::pair<std::string, DateTime>> Scheduled() const
    {
        std::vector<std::pair<std::string, DateTime>> out;
        for (const auto& n : notifications->scheduled) {
            out.emplace_back(n.channelId, n.fireTime);
        }
        return out;
    }
    void Pause()
    {
        // The kit adds to this list with each reminder, so it is emptied first and Scheduled()
        // then shows this pause alone.
        notifications->scheduled.clear();
        NotificationsManager::SetLocalNotificationsOnApplicationPause();
    }

    fixtures::KitJournal journal;
    fixtures::RecordingNotificationsKit* notifications = nullptr;
    platform::analytics::RecordingAnalyticsKit* analytics = nullptr;
};

TEST_F(NotificationsManagerIntegrationTest, ChannelsAreRegisteredInOrderWithEnglishNames)
{
    NotificationsManager::RegisterNotificationsChannels();
    ASSERT_EQ(notifications->channels.size(), 4u);
    // These ids are the link to the reminders: the tests below expect the same strings as the
    // channel of what is scheduled, so a changed spelling must change in both places.
    const char* ids[] = {"dayly_rewards", "lives", "special_gifts", "missions"};
    const char* names[] = {"Daily Rewards", "Restored Lives", "Special Gifts", "Missions"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(notifications->channels[i].id, ids[i]);
        EXPECT_EQ(notifications->channels[i].name, names[i]);
        EXPECT_EQ(notifications->channels[i].description, names[i]);
        EXPECT_EQ(notifications->channels[i].importance, i == 2 ? platform::notifications::Importance::HIGH
                                                                 : platform::notifications::Importance::DEFAULT);
    }
}

TEST_F(NotificationsManagerIntegrationTest, LivesReminderOnlyWhenAllLivesComeBackInTheDay)
{
    struct Row {
        int hour, minute, lives;
        std::optional<DateTime> fires;
    };
    // The wait is (5 - lives) x 900 s less the 600 s already gone. With 2 lives at 20:30 that is
    // 35 minutes, so 21:05. A reminder exactly at 09:00 is kept, while 08:59 and 22:05 are dropped
    // rather than moved to another hour. Full lives and a negative count schedule nothing.
    const Row rows[] = {
        {20, 30, 2, DateTime::FromParts(2026, 3, 14, 21, 5, 0)}, // 3 x 900 - 600 = 2100 s
        {21, 30, 2, std::nullopt},                                // would fire at 22:05
        {8, 55, 4, DateTime::FromParts(2026, 3, 14, 9, 0, 0)},    // 900 - 600 = 300 s: 09:00 is in
        {8, 54, 4, std::nullopt},                                 // 08:59
        {12, 0, 5, std::nullopt},
        {12, 0, -1, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.hour) + ":" + std::to_string(row.minute) + " lives " + std::to_string(row.lives));
        now = DateTime::FromParts(2026, 3, 14, row.hour, row.minute, 0);
        P().lives = row.lives;
        // The life was lost ten minutes before the row's time, which is where the 600 s in the
        // sums above come from.
        P().loseLiveTimestamp = now.AddMinutes(-10);
        Pause();
        if (row.fires) {
            ASSERT_EQ(Scheduled().size(), 1u);
            EXPECT_EQ(Scheduled()[0], std::make_pair(std::string("lives"), *row.fires));
            EXPECT_EQ(notifications->scheduled[0].title, "Lives restored! \xE2\x9D\xA4\xEF\xB8\x8F");
            EXPECT_EQ(notifications->scheduled[0].smallIcon, "notification_small");
            EXPECT_EQ(notifications->scheduled[0].largeIcon, "notification_large");
        } else {
            EXPECT_TRUE(Scheduled().empty());
        }
    }
}

TEST_F(NotificationsManagerIntegrationTest, MissionRemindersBeforeItsEndInDaytimeAndDailyRewardOnItsMornings)
{
    // A mission ending in 8 hours, at 18:00: the 6- and 3-hour reminders, no 12-hour one.
    now = DateTime::FromParts(2026, 3, 14, 10, 0, 0);
    P().missionId = 1;
    P().missionType = 2;
    // With the end at 18:00, the 12-hour reminder would fall at 06:00, which is already past at
    // 10:00; the other two land at 12:00 and 15:00.
    P().missionEndTimestamp = now.AddHours(8);
    Pause();
    ASSERT_EQ(Scheduled(), (std::vector<std::pair<std::string, DateTime>>{
                               {"missions", DateTime::FromParts(2026, 3, 14, 12, 0, 0)},
                               {"missions", DateTime::FromParts(2026, 3, 14, 15, 0, 0)},
                           }));
    EXPECT_EQ(notifications->scheduled[0].text,
              "The mission " + MissionsTexts::TitleNoSpaceing(2) + " is about to end in 6 hours.");
    EXPECT_EQ(notifications->scheduled[1].text,
              "The mission " + MissionsTexts::TitleNoSpaceing(2) + " is about to end in 3 hours.");
    // The end time stays in the future, so success alone is what removes both reminders.
    P().missionSuccess = true;
    Pause();
    EXPECT_TRUE(Scheduled().empty()) << "a finished mission has no reminder";

    // The daily reward due tomorrow afternoon (day D): its mornings D, D + 4 and D + 7, once level 6
    // is passed and while it is not there yet.
    P().daylyRewardTimestamp = DateTime::FromParts(2026, 3, 15, 15, 0, 0);
    // The mission is still marked successful, so from here on whatever is scheduled comes from the
    // daily reward.
    Pause();
    EXPECT_TRUE(Scheduled().empty()) << "level 6 not passed";
    P().levelStats[6].passed = true;
    Pause();
    EXPECT_EQ(Scheduled(), (std::vector<std::pair<std::string, DateTime>>{
                               {"dayly_rewards", DateTime::FromParts(2026, 3, 15, 9, 0, 0)},
                               {"dayly_rewards", DateTime::FromParts(2026, 3, 19, 9, 0, 0)},
                               {"dayly_rewards", DateTime::FromParts(2026, 3, 22, 9, 0, 0)},
                           }));
    EXPECT_EQ(notifications->scheduled[1].title, "Animals are up to something fun! \xF0\x9F\x8E\x89");
    EXPECT_EQ(notifications->scheduled[2].title, "Match here, match there! \xF0\x9F\x8E\x89");
    // Due later today: this morning is over, so no reminder fires as the player leaves.
    P().daylyRewardTimestamp = DateTime::FromParts(2026, 3, 14, 15, 0, 0);
    Pause();
    // Day D is now the 14th and its 09:00 lies an hour back, which leaves the mornings of the 18th
    // and the 21st.
    EXPECT_EQ(Scheduled().size(), 2u);
    // A reward that is already waiting drops the later mornings too, not just the one on its due
    // day.
    P().daylyRewardAvailable = true;
    Pause();
    EXPECT_TRUE(Scheduled().empty());
}

TEST_F(NotificationsManagerIntegrationTest, IdsFileIsReadDeletedAndCancelledAndADamagedOneCancelsNothing)
{
    now = DateTime::FromParts(2026, 3, 14, 12, 0, 0);
    P().lives = 1;
    // Four lives are missing and no time has gone by, so the wait is 4 x 900 = 3600 s and the
    // reminder fires at 13:00, well inside the day.
    P().loseLiveTimestamp = now;
    Pause();
    ASSERT_EQ(notifications->scheduled.size(), 1u);
    ASSERT_TRUE(std::filesystem::exists(LocalNotificationsIds::SavePath()));
    NotificationsManager::CancelLocalNotificationsWhenApplicationDidBecomeActive();
    EXPECT_EQ(notifications->cancelled, (std::vector<int>{7}));
    EXPECT_FALSE(std::filesystem::exists(LocalNotificationsIds::SavePath()));
    NotificationsManager::CancelLocalNotificationsWhenApplicationDidBecomeActive();
    // The kit's cancelled list keeps growing over the test, so a size still at 1 means that this
    // second call cancelled nothing.
    EXPECT_EQ(notifications->cancelled.size(), 1u) << "no file, nothing";

    // Writing plain text at the same path gives a file that exists but cannot be read as ids; it
    // has to go as well, or each later activation would meet it again.
    std::ofstream(LocalNotificationsIds::SavePath()) << "not a stream";
    NotificationsManager::CancelLocalNotificationsWhenApplicationDidBecomeActive();
    EXPECT_EQ(notifications->cancelled.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(LocalNotificationsIds::SavePath())) << "deleted anyway";
}

TEST_F(NotificationsManagerIntegrationTest, PushPayloadTable)
{
    const Data two = {{"hasReward", "true"},  {"rewardsCount", "2"},  {"rewardType1", "COINS"},
                      {"rewardCount1", "50"}, {"rewardType2", "BOOSTER_BOMBS"}, {"rewardCount2", "3"}};
    // Both helpers change a copy of the valid payload, so a row differs from it in one key and a
    // refusal can be put down to that key.
    auto with = [&two](const std::string& key, const std::string& value) {
        Data d = two;
        d[key] = value;
        return d;
    };
    auto without = [&two](const std::string& key) {
        Data d = two;
        d.erase(key);
        return d;
    };
    struct Row {
        const char* what;
        Data data;
        std::optional<Rewards> rewards;
    };
    // Payload names and enumerators are not spelled alike: BOOSTER_BOMBS in the message becomes
    // BOOSTER_BOMBSx3 here.
    const Rewards both = {{NOTIFICATION_REWARD_TYPE::COINS, 50}, {NOTIFICATION_REWARD_TYPE::BOOSTER_BOMBSx3, 3}};
    // Parsing is all or nothing: one bad entry among those counted refuses the whole message, even
    // when the other is good. Entries past rewardsCount are left out, as the row with a count of 1
    // shows. Names and the hasReward flag are matched by case, and 100000 is the largest amount
    // taken. In the last row the value is 1025 characters long and would read as 2 once its blanks
    // were gone, so its length is what refuses it.
    const std::vector<Row> rows = {
        {"two rewards", two, both},
        {"count with blanks and a sign", with("rewardCount1", " +50 "), both},
        {"one of two read", with("rewardsCount", "1"), Rewards{{NOTIFICATION_REWARD_TYPE::COINS, 50}}},
        {"no data", {}, std::nullopt},
        {"hasReward True", with("hasReward", "True"), std::nullopt},
        {"hasReward missing", without("hasReward"), std::nullopt},
        {"rewardsCount 0", with("rewardsCount", "0"), std::nullopt},
        {"rewardsCount 6", with("rewardsCount", "6"), std::nullopt},
        {"rewardsCount text", with("rewardsCount", "two"), std::nullopt},
        {"second type unknown", with("rewardType2", "UNLIMITED_LIVES"), std::nullopt},
        {"type in lower case", with("rewardType1", "coins"), std::nullopt},
        {"second count missing", without("rewardCount2"), std::nullopt},
        {"count not a number", with("rewardCount1", "5x"), std::nullopt},
        {"count 0", with("rewardCount1", "0"), std::nullopt},
        {"count negative", with("rewardCount1", "-5"), std::nullopt},
        {"count 100000", with("rewardCount1", "100000"),
         Rewards{{NOTIFICATION_REWARD_TYPE::COINS, 100000}, {NOTIFICATION_REWARD_TYPE::BOOSTER_BOMBSx3, 3}}},
        {"count 100001", with("rewardCount1", "100001"), std::nullopt},
        {"count past int", with("rewardCount1", "99999999999999999999"), std::nullopt},
        {"value over 1 KiB", with("rewardType2", std::string(1025, 'A')), std::nullopt},
        {"rewardsCount over 1 KiB", with("rewardsCount", std::string(1024, ' ') + "2"), std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The comparison is between optionals, so a refused payload must give no value at all; an
        // empty reward list would fail the row.
        EXPECT_EQ(NotificationsManager::ParseRewards(row.data), row.rewards);
    }
}

TEST_F(NotificationsManagerIntegrationTest, OpenedPushFromAnotherThreadReachesTheCrossSceneObjectNextFrame)
{
    gametest::TestPersistence* persistence = MakePersistence();
    platform::notifications::PushMessage message;
    message.data = {{"hasReward", "true"}, {"rewardsCount", "1"}, {"rewardType1", "POWERUP_HAMMER"}, {"rewardCount1", "2"}};
    std::thread channel([&] { NotificationsManager::PushOpened(message, ""); });
    // After the join the handler has finished, so the flag checked next is still false because the
    // work waits in the queue, not because the thread is slow.
    channel.join();
    EXPECT_FALSE(persistence->shuldGrantNotificationReward);
    // The queued work runs inside the step, on the thread that drives the engine, and this is
    // where the persistence object is first changed.
    engine->Step();
    EXPECT_TRUE(persistence->shuldGrantNotificationReward);
    EXPECT_EQ(persistence->notificationRewardList, (Rewards{{NOTIFICATION_REWARD_TYPE::PWP_HAMMER, 2}}));

    // A second message before the grant replaces the list; a bad one changes nothing.
    message.data["rewardType1"] = "COINS";
    // Three calls are made before one step. COINS replaces the hammer and keeps the count of 2
    // still in the message; the GEMS message is refused, and passing the same data to PushReceived
    // leaves the list alone.
    NotificationsManager::PushOpened(message, "");
    message.data["rewardType1"] = "GEMS";
    NotificationsManager::PushOpened(message, "");
    NotificationsManager::PushReceived(message.data);
    engine->Step();
    EXPECT_EQ(persistence->notificationRewardList, (Rewards{{NOTIFICATION_REWARD_TYPE::COINS, 2}}));
}

TEST_F(NotificationsManagerIntegrationTest, GrantAddsWithSaturationQueuesDeltasAndSavesOnce)
{
    P().onlineProfile = true;
    P().onlineProfileId = "player";
    // Ten below the top, so adding 100 would overflow an int; the sum has to be limited before it
    // is stored.
    P().coins = std::numeric_limits<int>::max() - 10;
    P().powerups = {1, 1, 1, 1, 1};
    P().boosters = {2, 2, 2, 0, 0};
    NotificationsManager::GrantRewards({{NOTIFICATION_REWARD_TYPE::PWP_INFUSE, 4},
                                        {NOTIFICATION_REWARD_TYPE::BOOSTER_LINERSx3, 3},
                                        {NOTIFICATION_REWARD_TYPE::COINS, 100},
                                        {NOTIFICATION_REWARD_TYPE::UNLIMITED_LIVESx6h, 1}});
    // The third powerup goes from 1 to 5 and the second booster from 2 to 5, with their neighbours
    // unchanged. The queue's fields count from one, so index 2 here is powerup3 below and index 1
    // is booster2.
    EXPECT_EQ(P().powerups, (std::vector<int>{1, 1, 5, 1, 1}));
    EXPECT_EQ(P().boosters, (std::vector<int>{2, 5, 2, 0, 0}));
    EXPECT_EQ(P().coins, std::numeric_limits<int>::max()) << "no wrap past the top";
    const TransactionsQueue& queue = DatabaseManager::instance().transactions;
    EXPECT_EQ(queue.powerup3, 4);
    EXPECT_EQ(queue.booster2, 3);
    // The queue gets the full 100 that was granted, not the 10 that still fitted into the profile.
    EXPECT_EQ(queue.coins, 100);
    EXPECT_EQ(analytics->Count("Source:Gold:Reward:Notification"), 1);
    // This has to be a copy: P() refers to the live profile, which the next line clears.
    Profile saved = P();
    ProfileManager::instance().ClearProfile();
    // Load returns false here, yet the amounts are back after the clear, so they can only come
    // from what the grant itself saved.
    ASSERT_FALSE(ProfileManager::instance().Load());
    EXPECT_EQ(P().coins, saved.coins);
    EXPECT_EQ(P().powerups, saved.powerups);
}

} // namespace
