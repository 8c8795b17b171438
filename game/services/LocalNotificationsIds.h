#pragma once
// LocalNotificationsIds: the platform ids of the reminders scheduled when the game went to the
// background, kept in "notifications.dat" until the next start or return cancels them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/nrbf/Schema.h"

namespace platform::storage {
class FileLayer;
}

class LocalNotificationsIds {
public:
    std::vector<int32_t> list;

    // Keeps an id of 0 or more; a negative one (the platform refused) is not stored.
    void Add(int32_t id)
    {
        if (id >= 0)
            list.push_back(id);
    }
    const std::vector<int32_t>& Get() const { return list; }

    // Writes the ids file whole; false (logged) when it could not. `layer` null: the real file system.
    static bool Save(const LocalNotificationsIds& ids, platform::storage::FileLayer* layer = nullptr);
    // Reads the ids file and deletes it in every case; none when there was no file or it could not be
    // read (logged).
    static std::optional<LocalNotificationsIds> ReadAndDelete(platform::storage::FileLayer* layer = nullptr);

    static std::filesystem::path SavePath();
    static const platform::nrbf::Schema<LocalNotificationsIds>& IdsSchema();

    friend bool operator==(const LocalNotificationsIds&, const LocalNotificationsIds&) = default;
};
