/*
 * Keeps reminders in memory and mirrors them to a JSON file, so that they outlast the process. The
 * constructor loads the file; Schedule(), Cancel() and FireDue() write it again, whole, when they
 * change the entries. Channels and fired reminders live only in memory, so each run must register
 * its channels before Schedule() accepts reminders for them.
 */
#include "platform/notifications/StandInLocalNotifications.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "platform/kit/KitFiles.h"

namespace platform::notifications {

namespace {
// A runaway scheduler must not grow the device file without bound.
constexpr size_t maxScheduled = 500;
} // namespace

// A null script is replaced by a default one, so Schedule() can use it unchecked.
StandInLocalNotifications::StandInLocalNotifications(std::shared_ptr<kit::KitScript> script, std::filesystem::path file)
    : script(script ? std::move(script) : std::make_shared<kit::KitScript>()), file(std::move(file))
{
    // The plain name would mean the parameter, which has already been moved from.
    if (this->file.empty()) {
        this->file = kit::KitFiles::Folder("notifications") / "schedule.json";
    }
    Load();
}

void StandInLocalNotifications::Load()
{
    auto json = kit::KitFiles::LoadJson(file);
    if (!json) {
        return;
    }
    try {
        nextId = std::max(1, json->value("nextId", 1));
        for (const auto& e : json->at("scheduled")) {
            Entry entry;
            entry.id = e.at("id").get<int>();
            entry.notification.title = e.value("title", "");
            entry.notification.text = e.value("text", "");
            entry.notification.channelId = e.value("channel", "");
            // Save() writes the ticks without their kind, so LOCAL is put back here.
            entry.notification.fireTime = DateTime(e.at("fireTicks").get<int64_t>(), DateTimeKind::LOCAL);
            entry.notification.smallIcon = e.value("smallIcon", "");
            entry.notification.largeIcon = e.value("largeIcon", "");
            // Negative ids are skipped because Schedule() returns a negative number for a refusal.
            if (entry.id >= 0 && entries.size() < maxScheduled) {
                // Keeps new ids clear of loaded ones even when the stored counter is too low:
                // nextId 3 with an entry of id 7 becomes 8.
                nextId = std::max(nextId, entry.id + 1);
                entries.push_back(std::move(entry));
            }
        }
    } catch (const nlohmann::json::exception& e) {
        // The exception ends the loop: entries before the damaged one stay, those after it are not
        // read.
        engine::log::Error("Notification schedule {} is damaged ({}); keeping what was read", file.string(), e.what());
    }
}

void StandInLocalNotifications::Save() const
{
    nlohmann::json list = nlohmann::json::array();
    for (const auto& e : entries) {
        const auto& n = e.notification;
        list.push_back({{"id", e.id},
                        {"title", n.title},
                        {"text", n.text},
                        {"channel", n.channelId},
                        {"fireTicks", n.fireTime.Ticks()},
                        {"smallIcon", n.smallIcon},
                        {"largeIcon", n.largeIcon}});
    }
    kit::KitFiles::SaveJson(file, nlohmann::json{{"nextId", nextId}, {"scheduled", list}});
}

void StandInLocalNotifications::RegisterChannel(const NotificationChannel& channel)
{
    channels[channel.id] = channel;
}

int StandInLocalNotifications::Schedule(const LocalNotification& notification)
{
    // Asked before the other checks, so a scripted failure hides an unregistered channel or a full
    // schedule. No refusal uses up an id.
    kit::KitDecision d = script->Next("Schedule", notification.channelId);
    if (d.fail) {
        engine::log::Warning("Notification \"{}\" refused (scripted failure)", notification.title);
        return -1;
    }
    if (!channels.contains(notification.channelId)) {
        engine::log::Warning("Notification \"{}\" refused: channel '{}' is not registered", notification.title,
                             notification.channelId);
        return -1;
    }
    if (entries.size() >= maxScheduled) {
        engine::log::Warning("Notification \"{}\" refused: {} are already scheduled", notification.title, maxScheduled);
        return -1;
    }
    int id = nextId++;
    entries.push_back({id, notification});
    Save();
    return id;
}

void StandInLocalNotifications::Cancel(int id)
{
    auto before = entries.size();
    std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    // An unknown id, such as that of a reminder already fired, causes no write.
    if (entries.size() != before) {
        Save();
    }
}

bool StandInLocalNotifications::FireDue()
{
    // One reading of the clock serves all entries. A time equal to now is due, and so is one that
    // passed while the game was not running.
    DateTime now = DateTime::Now();
    std::vector<Entry> due;
    std::erase_if(entries, [&](Entry& e) {
        if (e.notification.fireTime > now) {
            return false;
        }
        due.push_back(std::move(e));
        return true;
    });
    if (due.empty()) {
        return false;
    }
    for (auto& e : due) {
        engine::log::Info("Notification due on '{}': \"{}\" {}", e.notification.channelId, e.notification.title,
                          e.notification.text);
        // Keeps the latest 100 fired reminders, dropping the oldest first.
        if (fired.size() >= 100) {
            fired.erase(fired.begin());
        }
        fired.push_back(std::move(e));
    }
    Save();
    return true;
}

} // namespace platform::notifications
