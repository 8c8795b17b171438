#pragma once
// Local notifications as the game calls them: channels, and reminders scheduled at a local time.

#include <string>

#include "platform/clock/DateTime.h"

namespace platform::notifications {

enum class Importance { LOW, DEFAULT, HIGH };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::DEFAULT;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string channelId;
    // Local time.
    DateTime fireTime;
    std::string smallIcon;
    std::string largeIcon;
};

// Responsibility: the interface of the device's local notifications.
class LocalNotificationsKit {
public:
    virtual ~LocalNotificationsKit() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // The id the platform gave the reminder (0 or more), or a negative number when it was refused.
    virtual int Schedule(const LocalNotification& notification) = 0;
    virtual void Cancel(int id) = 0;
};

} // namespace platform::notifications
