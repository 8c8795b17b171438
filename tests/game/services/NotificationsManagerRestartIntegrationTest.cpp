// Reminders across the game's own life: going to the background schedules them with the device's
// stand-in and writes their ids file; coming back, or the next start after a quit, cancels them and
// deletes the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/SceneManager.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/LocalNotificationsIds.h"
#include "game/support/foundation/StartupFixture.h"
#include "platform/notifications/NotificationsRegistry.h"
#include "platform/notifications/StandInLocalNotifications.h"

namespace {

namespace fs = std::filesystem;
using platform::notifications::StandInLocalNotifications;

class NotificationsManagerRestartIntegrationTest : public gametest::StartupFixture {
protected:
    StandInLocalNotifications* device = nullptr;

    // The device's own notifications, as a new process finds them (its schedule file).
    void NewDevice()
    {
        auto kit = std::make_unique<StandInLocalNotifications>();
        device = kit.get();
        platform::notifications::NotificationsRegistry::Set(std::move(kit));
        notifications = nullptr;
    }
    void ToTitle()
    {
        for (int i = 0; i < 300 && engine::SceneManager::ActiveSceneName() == "Startup"; ++i) {
            engine->Step();
        }
        engine->RunFrames(5);
    }
    void LivesToComeBack()
    {
        Profile& p = ProfileManager::instance().profile;
        p.lives = 2;
        p.loseLiveTimestamp = now.AddSeconds(-600);
    }
    static bool IdsFile() { return fs::exists(LocalNotificationsIds::SavePath()); }
    fs::path ScheduleFile() const { return folder / "kits" / "notifications" / "schedule.json"; }
};

TEST_F(NotificationsManagerRestartIntegrationTest, PauseSchedulesResumeCancelsAndARestartCancelsWhatAQuitLeft)
{
    NewDevice();
    Start(0);
    ToTitle();
    LivesToComeBack();

    engine->SetPaused(true);
    ASSERT_EQ(device->Scheduled().size(), 1u);
    EXPECT_EQ(device->Scheduled()[0].notification.channelId, "lives");
    EXPECT_EQ(device->Scheduled()[0].notification.fireTime, now.AddSeconds(3 * 900 - 600));
    EXPECT_TRUE(IdsFile());
    EXPECT_TRUE(fs::exists(ScheduleFile()));
    engine->SetPaused(false);
    EXPECT_TRUE(device->Scheduled().empty());
    EXPECT_FALSE(IdsFile());

    // Away again, and the game is ended there: the next start cancels what is still scheduled.
    engine->SetPaused(true);
    ASSERT_EQ(device->Scheduled().size(), 1u);
    Stop();
    NewDevice();
    ASSERT_EQ(device->Scheduled().size(), 1u) << "kept on the device";
    Restart(0);
    ToTitle();
    EXPECT_TRUE(device->Scheduled().empty());
    EXPECT_FALSE(IdsFile());
    EXPECT_TRUE(device->Fired().empty());
}

} // namespace
