#pragma once
// NotificationsManager: local reminders and push-message rewards. Reminders (all lives back, the
// daily reward, a mission about to end) are scheduled when the game goes to the background, their ids
// kept in "notifications.dat", and cancelled at the next start or return. An opened push message may
// carry rewards; they are parsed, handed to the cross-scene object on the main thread and granted
// later in an idle frame of the title or the map.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/services/NotificationRewardItem.h"
#include "platform/notifications/PushChannel.h"

class LocalNotificationsIds;

namespace platform::storage {
class FileLayer;
}

// Responsibility: schedules and cancels the local reminders, and parses and grants push rewards.
class NotificationsManager {
public:
    NotificationsManager() = delete;

    // Bounds on a push message's rewards: a count outside 1..MAX_REWARD_COUNT, or a value longer than
    // MAX_PAYLOAD_TEXT bytes, voids the whole message.
    static constexpr int MAX_REWARD_COUNT = 100000;
    static constexpr size_t MAX_PAYLOAD_TEXT = 1024;

    static void RegisterNotificationsChannels() { RegisterNotificationsChannelsPlatform(); }
    // The four channels, in order: "dayly_rewards", "lives", "special_gifts" (high), "missions".
    static void RegisterNotificationsChannelsPlatform();

    // Schedules the reminders for the time away and writes their ids file.
    static void SetLocalNotificationsOnApplicationPause();
    // Reads and deletes the ids file and cancels the reminders it lists.
    static void CancelLocalNotificationsWhenApplicationDidBecomeActive();

    static void SetLivesNotification(LocalNotificationsIds& ids);
    static void SetDaylyRewardNotification(LocalNotificationsIds& ids);
    static void SetMissionNotification(LocalNotificationsIds& ids);
    static void SetTestNotification(LocalNotificationsIds& ids);

    // The local hour of now + delayTime seconds is from 9 to 21.
    static bool CheckTime(int delayTime);
    // Schedules one reminder delayTime seconds from now; the platform's id (negative: refused).
    static int SetLocalNotificationPlatform(const std::string& title, const std::string& message,
                                            const std::string& channelId, int delayTime);
    static void CancelLocalNotificationsPlatform(const std::vector<int32_t>* ids);

    // Push-channel handlers (any thread).
    static void PushReceived(const std::map<std::string, std::string>& data);
    static void PushOpened(const platform::notifications::PushMessage& message, const std::string& actionButton);
    static void PushTokenFailed(const std::string& error);
    static void PushTokenReceived(const std::string& token);

    // The rewards of a message's additional data; none when the message carries none or any entry is
    // missing, unparsable, unknown or out of bounds.
    static std::optional<std::vector<NotificationRewardItem>> ParseRewards(const std::map<std::string, std::string>& data);
    // Parses the rewards and hands the list to the cross-scene object through the kit queue (the
    // handler may run on another thread).
    static void ResolveNotificationReward(const std::map<std::string, std::string>& data);

    // Adds the rewards to the profile (saturating), each with its backend delta; saves once.
    static void GrantRewards(const std::vector<NotificationRewardItem>& rewards);

    // The ids file goes through this layer (tests); null: the real file system.
    static void SetFileLayer(platform::storage::FileLayer* layer);
};
