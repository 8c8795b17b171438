#pragma once
// DatabaseManager: keeps the player's profile and the backend's copy in step. This part holds the
// offline queue of changes: the four events every profile change calls, the queue's save file, and
// the save step of the per-frame synchronisation; the requests come with the backend synchroniser.
//
// Every accepted event writes the queue file at once, so a run killed before the frame's late step
// loses no change; a failed write is tried again by that step.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "game/foundation/Enumerations.h"
#include "game/services/TransactionsQueue.h"
#include "platform/clock/DateTime.h"

namespace platform::storage {
class FileLayer;
}

class DatabaseManager {
public:
    static DatabaseManager& instance();

    // The diagnostic log switch; off in this configuration.
    static bool logingEnabled;

    // The next step must run the profile check.
    bool mustCheckProfileOnServer = true;
    // The queue changed since the file was last written.
    bool mustSaveTransactions = false;
    // The one queue for the life of the process; LoadTransactions replaces it by the saved one.
    TransactionsQueue transactions;

    // A request or a sign-in is in flight.
    bool Busy() const { return busy; }

    // The events do nothing at all while the profile is not linked to the backend.
    void DeltaEvent(TQD type, int32_t delta);
    void ProgressionEvent(TQP type, int32_t value);
    void DaylyRewardStateEvent(int32_t day, int32_t set, int64_t timestamp, const std::vector<int32_t>& granted);
    void MissionStateEvent(int32_t missionType, int32_t missionId, const std::vector<int32_t>& missionRewardsSets,
                           const std::vector<int32_t>& missionTresholds, int32_t actMissionValue,
                           platform::DateTime missionEndTimestamp, bool missionSuccess);

    // Signs in to the backend with the social network's token; the callback gets true on an error.
    // Until the backend's sign-in is built here it answers an error (on the next frame, logged).
    void AuthenticateWithFacebook(std::function<void(bool error)> callback);

    // Writes the whole queue, replacing the previous file safely; false (logged) when it could not.
    bool SaveTransactions();
    // Reads the queue once at start-up. A batch whose reply never came is put back and the file
    // rewritten. Returns true when the queue is new: no file (written at once), or no readable file or
    // backup (logged; with save number 0 the next check downloads and merges the backend's profile).
    bool LoadTransactions();

    // The synchronisation step, once per frame after every other update: writes the queue file when
    // an event could not.
    void Update();

    // Milliseconds from 1970-01-01 00:00 to the time, both as plain clock readings; 0 before 1970.
    static int64_t MissionEndMilliseconds(platform::DateTime missionEndTimestamp);

    // One diagnostic line; callers write only while logingEnabled is set.
    static void Log(std::string_view text);

    static std::filesystem::path TransactionsPath();
    // The file goes through this layer (tests stop or fail it); null: the real file system.
    // Also starts the run's save-failure lines afresh.
    void SetFileLayer(platform::storage::FileLayer* layer);

private:
    DatabaseManager() = default;

    // The profile is linked to the backend.
    static bool Online();
    // After an accepted event: the file is written at once.
    void Accepted();

    bool busy = false;
    bool switchToAnotherProfile = false;
    platform::storage::FileLayer* fileLayer = nullptr;
    bool failureLogged = false;
    bool warningLogged = false;
};
