#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "platform/kit/KitQueue.h"
#include "platform/notifications/StandInLocalNotifications.h"
#include "platform/notifications/StandInPushChannel.h"
#include "tests/platform/support/TempFolder.h"

namespace {

using test::TempFolder;

using namespace platform::notifications;
using platform::DateTime;
using platform::kit::KitQueue;
using platform::kit::KitScript;

class StandInNotificationsTest : public ::testing::Test {
protected:
    TempFolder folder{"notifications"};
    // Shared with the kits, so a fault planned here in the middle of a test affects their next
    // call.
    std::shared_ptr<KitScript> script = std::make_shared<KitScript>();
    DateTime now = DateTime::FromParts(2026, 12, 27, 20, 30, 0, 0, platform::DateTimeKind::LOCAL);

    void SetUp() override
    {
        KitQueue::Main().Clear();
        // The source reads the fixture's field on each call, so assigning to now moves the time
        // for the kits at once.
        DateTime::SetNowSource([this] { return now; });
    }
    void TearDown() override
    {
        // The source captures this and must be removed before the fixture is destroyed, or later
        // time queries would read a dead object.
        DateTime::SetNowSource({});
        // Callbacks still waiting may refer to objects of the finished test, so they must not run
        // in the next one.
        KitQueue::Main().Clear();
    }

    static void WriteFile(const std::filesystem::path& path, const std::string& text)
    {
        // Binary mode writes the bytes unchanged, which the size limit test relies on. The
        // temporary stream closes at the end of the statement, so the file is complete before a
        // kit looks for it.
        std::ofstream(path, std::ios::binary) << text;
    }
};

TEST_F(StandInNotificationsTest, ScheduleKeepsItsEntriesOnTheDeviceAndFiresThemWhenDue)
{
    engine::log::Capture capture;
    engine::log::SetQuiet(true);
    int lives = -1;
    {
        // This kit lives only inside the block, so the one created after it can know the schedule
        // only from the file.
        StandInLocalNotifications kit(script, folder / "schedule.json");
        kit.RegisterChannel({"lives", "Restored Lives", "Restored Lives", Importance::DEFAULT});
        kit.RegisterChannel({"special_gifts", "Special Gifts", "Special Gifts", Importance::HIGH});
        // 2100 seconds are 35 minutes, so the reminder is due at 21:05 on the fixture's clock.
        LocalNotification n{"Lives restored!", "All lives have been restored!", "lives", now.AddSeconds(2100), "notification_small",
                            "notification_large"};
        lives = kit.Schedule(n);
        EXPECT_GE(lives, 0);
        int later = kit.Schedule({"Later", "", "lives", now.AddDays(1), "", ""});
        EXPECT_GE(later, 0);
        EXPECT_NE(later, lives);
        EXPECT_LT(kit.Schedule({"Nowhere", "", "missions", now, "", ""}), 0) << "unregistered channel";
        script->FailNext("Schedule");
        EXPECT_LT(kit.Schedule({"Refused", "", "lives", now, "", ""}), 0);
        kit.Cancel(later);
        // An id that was never handed out leaves the schedule as it is.
        kit.Cancel(12345);
    }
    // A later run finds the schedule; the reminder fires once its time has come.
    StandInLocalNotifications kit(script, folder / "schedule.json");
    // Of four attempts one remains: the unregistered channel and the scripted failure were refused
    // with negative ids, and the later entry was cancelled.
    ASSERT_EQ(kit.Scheduled().size(), 1u);
    EXPECT_EQ(kit.Scheduled()[0].id, lives);
    EXPECT_EQ(kit.Scheduled()[0].notification.fireTime, now.AddSeconds(2100));
    EXPECT_FALSE(kit.FireDue());
    // The clock now equals the fire time exactly, and that already counts as due.
    now = now.AddSeconds(2100);
    EXPECT_TRUE(kit.FireDue());
    EXPECT_TRUE(kit.Scheduled().empty());
    EXPECT_TRUE(capture.Contains("Notification due on 'lives': \"Lives restored!\""));
    engine::log::SetQuiet(false);
}

TEST_F(StandInNotificationsTest, TheInboxFileIsDeliveredAsAnOpenedMessageLaterOnTheMainThread)
{
    StandInPushChannel push(script, folder / "inbox.json");
    std::vector<std::string> tokens;
    std::vector<std::pair<PushMessage, std::string>> opened;
    int received = 0;
    // The three tokens have to stay in scope, since a handler is removed when its token goes.
    auto t1 = push.OnTokenReceived([&](const std::string& t) { tokens.push_back(t); });
    auto t2 = push.OnOpened([&](const PushMessage& m, const std::string& button) { opened.emplace_back(m, button); });
    auto t3 = push.OnReceived([&](const std::map<std::string, std::string>&) { ++received; });
    push.SetSenderId("123456789012");
    push.SetEnabled(true);
    EXPECT_TRUE(tokens.empty());
    // A fresh script has a latency of 2 frames, so a callback needs two drains. The same pair
    // follows each delivery below.
    KitQueue::Main().Drain();
    KitQueue::Main().Drain();
    ASSERT_EQ(tokens.size(), 1u);

    WriteFile(folder / "inbox.json",
              R"({"title": "A gift", "data": {"hasReward": "true", "rewardsCount": 1, "rewardType1": "COINS", "rewardCount1": "50"},
                  "actionButton": "claim"})");
    // The file is looked at only on every INBOX_CHECK_FRAMES-th tick. One tick short of that, it
    // must still be there.
    for (int i = 0; i < StandInPushChannel::INBOX_CHECK_FRAMES - 1; ++i) {
        push.Tick();
        KitQueue::Main().Drain();
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "inbox.json")) << "looked before a second had passed";
    push.Tick();
    // The file is removed once read, so a later check cannot deliver the same message again.
    EXPECT_FALSE(std::filesystem::exists(folder / "inbox.json"));
    EXPECT_TRUE(opened.empty()) << "delivered inside the check";
    KitQueue::Main().Drain();
    KitQueue::Main().Drain();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(received, 1);
    // The file holds the number 1, but message data is a map of strings, so it arrives as "1".
    EXPECT_EQ(opened[0].first.data.at("rewardsCount"), "1");
    EXPECT_EQ(opened[0].first.data.at("rewardCount1"), "50");
    EXPECT_EQ(opened[0].second, "claim");

    // A handler whose token is gone hears nothing; a disabled channel delivers nothing.
    t2.Reset();
    // Only the opened handler has been removed. The received handler still counts this message,
    // which takes it to 2.
    push.Deliver({"again", "", {}});
    KitQueue::Main().Drain();
    KitQueue::Main().Drain();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(received, 2);
    engine::log::SetQuiet(true);
    push.SetEnabled(false);
    push.Deliver({"off", "", {}});
    engine::log::SetQuiet(false);
    KitQueue::Main().Drain();
    KitQueue::Main().Drain();
    EXPECT_EQ(received, 2);
}

TEST_F(StandInNotificationsTest, BadInboxEntriesAreSkippedAndWorkerDeliveriesArriveOnce)
{
    engine::log::Capture capture;
    engine::log::SetQuiet(true);
    // Only the first of the five entries is usable. The others have a title that is no string, an
    // array as a data value, a bare number and data that is no object; the log names the place by
    // index.
    auto parsed = StandInPushChannel::ParseInbox(
        R"([{"title": "ok", "data": {"a": "1"}}, {"title": 5}, {"data": {"a": [1]}}, 7, {"data": "x"}])", "inbox.json");
    EXPECT_EQ(parsed.size(), 1u);
    EXPECT_TRUE(capture.Contains("inbox.json [1].title"));
    EXPECT_TRUE(capture.Contains("inbox.json [2].data.a"));
    EXPECT_TRUE(StandInPushChannel::ParseInbox("{not json", "inbox.json").empty());
    // One byte over the limit is enough for the file to be dropped with nothing delivered. It is
    // still removed, or each later check would meet it again.
    WriteFile(folder / "inbox.json", std::string(StandInPushChannel::MAX_INBOX_BYTES + 1, ' '));
    StandInPushChannel push(script, folder / "inbox.json");
    EXPECT_EQ(push.CheckInbox(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "inbox.json"));
    engine::log::SetQuiet(false);

    std::mutex mutex;
    std::vector<std::thread::id> threads;
    auto token = push.OnOpened([&](const PushMessage&, const std::string&) {
        std::lock_guard lock(mutex);
        threads.push_back(std::this_thread::get_id());
    });
    push.SetSenderId("123456789012");
    push.SetEnabled(true);
    // The last argument sends the message through a worker thread that calls the handler directly,
    // without a drain of the main queue.
    push.Deliver({"from the worker", "", {{"hasReward", "false"}}}, "", true);
    // Joining guarantees that the handler has finished, so the vector can be read below without
    // the mutex.
    push.JoinWorkers();
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(threads[0], std::this_thread::get_id());

    // Offline, the device gets no token.
    auto offline = std::make_shared<KitScript>();
    // A separate script keeps the offline state away from the channel above. The failure travels
    // through the queue like a token would, hence the two drains.
    offline->SetOffline(true);
    StandInPushChannel unreachable(offline, folder / "inbox2.json");
    std::vector<std::string> failures;
    auto failed = unreachable.OnTokenFailed([&](const std::string& e) { failures.push_back(e); });
    unreachable.SetSenderId("123456789012");
    unreachable.SetEnabled(true);
    KitQueue::Main().Drain();
    KitQueue::Main().Drain();
    EXPECT_EQ(failures, std::vector<std::string>{"SERVICE_NOT_AVAILABLE"});
}

} // namespace
