#pragma once
// The in-process stand-in of local notifications: it keeps its schedule in the device-side file
// `<data>/kits/notifications/schedule.json` and writes a log line when a reminder falls due.

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "platform/kit/KitScript.h"
#include "platform/notifications/LocalNotificationsKit.h"

namespace platform::notifications {

// Responsibility: stands in for the device's local notifications.
class StandInLocalNotifications : public LocalNotificationsKit {
public:
    struct Entry {
        int id = 0;
        LocalNotification notification;
    };

    // `file` empty: the data folder's schedule file.
    explicit StandInLocalNotifications(std::shared_ptr<kit::KitScript> script = std::make_shared<kit::KitScript>(),
                                       std::filesystem::path file = {});

    void RegisterChannel(const NotificationChannel& channel) override;
    int Schedule(const LocalNotification& notification) override;
    void Cancel(int id) override;

    // Logs and removes the reminders whose time has come; true when any did.
    bool FireDue();

    const std::vector<Entry>& Scheduled() const { return entries; }
    const std::map<std::string, NotificationChannel>& Channels() const { return channels; }
    const std::vector<Entry>& Fired() const { return fired; }

private:
    std::shared_ptr<kit::KitScript> script;
    std::filesystem::path file;
    std::map<std::string, NotificationChannel> channels;
    std::vector<Entry> entries;
    std::vector<Entry> fired;
    int nextId = 1;

    void Load();
    void Save() const;
};

} // namespace platform::notifications
