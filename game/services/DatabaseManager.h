#pragma once
// DatabaseManager: keeps the player's profile and the backend's copy in step: the offline queue of
// changes and its file, the per-frame synchronisation step with its four requests and six reply
// handlers, the merge of a downloaded profile, and the account's sign-in and disconnect.
//
// Every accepted event writes the queue file at once, so a run killed before the frame's late step
// loses no change; a failed write is tried again by that step.
//
// One request is in flight at a time and carries a ticket; a reply whose ticket is no longer current
// (a sign-in or a disconnect came between, or the request timed out) is dropped with a log line. A
// request without a reply within `requestTimeoutSeconds` of real time ends as its error reply. After a
// failed chain the next attempt waits `firstRetryPauseSeconds`, doubling up to `maxRetryPauseSeconds`;
// a success, a sign-in or a return from the background start the pause afresh.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/Enumerations.h"
#include "game/services/TransactionsQueue.h"
#include "platform/backend/BackendKit.h"
#include "platform/backend/DataObject.h"
#include "platform/kit/KitCallback.h"
#include "platform/clock/DateTime.h"

class Profile;

// What a merge changed; the save and the open scene's refresh follow from it.
struct MergeFlags {
    bool coinsChanged = false;
    bool tokensChanged = false;
    bool powerupsChanged = false;
    bool removeAdsChanged = false;
    bool boostersChanged = false;
    bool daylyRewardsChanged = false;
    bool missionChanged = false;
    bool animalsProgressUpdate = false;
    bool levelsProgressUpdate = false;
    bool levelBecamePassed = false;
    // The last played level, the intro flag or the locked tutorials changed.
    bool derivedChanged = false;

    // Anything that must reach the save file.
    bool MustSave() const
    {
        return coinsChanged || tokensChanged || powerupsChanged || removeAdsChanged || boostersChanged ||
               daylyRewardsChanged || missionChanged || animalsProgressUpdate || levelsProgressUpdate || derivedChanged;
    }
    friend bool operator==(const MergeFlags&, const MergeFlags&) = default;
};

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

    // Real seconds a request may wait for its reply before it ends as an error.
    double requestTimeoutSeconds = 30.0;
    // The pause after a failed chain: the first, and the most it doubles to.
    double firstRetryPauseSeconds = 5.0;
    double maxRetryPauseSeconds = 300.0;
    // The https address of the backend provider's pages (the games service's OAuth redirect).
    std::string backendAddress = "https://backend.animalmatch.invalid";

    // The events do nothing at all while the profile is not linked to the backend.
    void DeltaEvent(TQD type, int32_t delta);
    void ProgressionEvent(TQP type, int32_t value);
    void DaylyRewardStateEvent(int32_t day, int32_t set, int64_t timestamp, const std::vector<int32_t>& granted);
    void MissionStateEvent(int32_t missionType, int32_t missionId, const std::vector<int32_t>& missionRewardsSets,
                           const std::vector<int32_t>& missionTresholds, int32_t actMissionValue,
                           platform::DateTime missionEndTimestamp, bool missionSuccess);

    using AuthCallback = std::function<void(bool error)>;
    // Sign-in to the backend with one of the three providers' credentials; the callback gets true on
    // an error, and `busy` is cleared after it returns. A sign-in asked for while a request is in
    // flight starts once that request has ended.
    void AuthenticateWithFacebook(AuthCallback callback);
    void AuthenticateWithApple(const std::string& clientId, const std::string& userId,
                               const std::string& authorizationCode, AuthCallback callback);
    void AuthenticateWithGoogle(const std::string& authCode, const std::string& displayName,
                                const std::string& redirectUri, const std::string& userId, AuthCallback callback);
    // Links the profile to the account (a different account drops the queue and rebuilds progress
    // from the account's profile on the next check).
    void ProcessAuthentication(const std::string& userId);
    // Signs out of the backend and unlinks the profile; the local progress stays.
    void Disconnect();
    // The games service's OAuth redirect: backendAddress + "/oauth2callback".
    std::string RedirectUri() const;

    // The application came back from the background: check the server, and try again at once.
    void OnResume();

    // The four requests, each answered once through its handler (also on a time-out).
    using ValidProfileHandler = std::function<void(bool result, bool error, int64_t timestamp)>;
    using UploadHandler = std::function<void(bool error, int64_t timestamp)>;
    using DownloadHandler = std::function<void(bool error, const platform::backend::DataObject* profileData,
                                               const platform::backend::DataObject* levelsData, int64_t timestamp)>;
    void RequestValidProfile(ValidProfileHandler handler);
    void UploadWholeProfile(UploadHandler handler);
    void UpdateProfile(UploadHandler handler);
    void DownloadProfile(DownloadHandler handler);

    // The reply handlers of the synchronisation chain.
    void RequestValidProfileCallback(bool result, bool error, int64_t timestamp);
    void RequestValidProfileBeforeUpdateCallback(bool result, bool error, int64_t timestamp);
    void UploadWholeProfileCallback(bool error, int64_t timestamp);
    void DownloadProfileCallback(bool error, const platform::backend::DataObject* profileData,
                                 const platform::backend::DataObject* levelsData, int64_t timestamp);
    void UpdateProfileCallback(bool error, int64_t timestamp);
    void BeforeMergeUpdateProfileCallback(bool error, int64_t timestamp);

    // The three structures the uploads carry, keys in the backend's order.
    static platform::backend::DataObject BuildProfileStruct(const Profile& profile);
    static platform::backend::DataObject BuildLevelsStruct(const Profile& profile);
    static platform::backend::DataObject BuildUpdateStruct(const TransactionsQueue& queue, const Profile& profile);
    // "day|set|ticks|g0,...,g8".
    static std::string DaylyRewardText(int32_t day, int32_t set, int64_t ticks, const std::vector<int32_t>& granted);

    // Folds a downloaded profile into the local one: the server's counters plus the batch just sent
    // (`transactions…`, none on the download-only path) plus what was queued meanwhile; validated
    // daily-reward and mission states; animals and level records united; derived fields. Changes the
    // profile only; AfterMerge saves it and tells the open scene.
    MergeFlags MergeProfile(const platform::backend::DataObject& profileData,
                            const platform::backend::DataObject& levelsData, int32_t transactionsCoins,
                            int32_t transactionsTokens, const std::vector<int32_t>* transactionsPowerup,
                            const std::vector<int32_t>* transactionsBooster);
    // Saves the profile when the merge changed it and tells the open scene what changed.
    void AfterMerge(const MergeFlags& flags);
    // The refresh of a scene after a merge ("Map", "PinBoard"); the scene registers it while it runs
    // and the returned slot id removes it.
    using MergeListener = std::function<void(const MergeFlags&)>;
    int SetMergeListener(const std::string& scene, MergeListener listener);
    void RemoveMergeListener(int id);

    bool SwitchToAnotherProfile() const { return switchToAnotherProfile; }
    void SetSwitchToAnotherProfile(bool value) { switchToAnotherProfile = value; }
    // When the next attempt may start after a failure (real seconds; 0 none) and the pause after that.
    double RetryAt() const { return retryAt; }
    // Real seconds until the next attempt may start (0: at once).
    double RetryPauseLeft() const;
    // Forgets the run's state (tests): nothing in flight, no pause, a check due.
    void ResetSession();

    // Writes the whole queue, replacing the previous file safely; false (logged) when it could not.
    bool SaveTransactions();
    // Reads the queue once at start-up. A batch whose reply never came is put back and the file
    // rewritten. Returns true when the queue is new: no file (written at once), or no readable file or
    // backup (logged; with save number 0 the next check downloads and merges the backend's profile).
    bool LoadTransactions();

    // The synchronisation step, once per frame after every other update: writes the queue file when
    // an event could not, ends a request past its time limit, starts a waiting sign-in, then starts at
    // most one request while the profile is linked and the kit is signed in.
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
    DatabaseManager();

    // Starts a request: `busy`, a new ticket, the time limit; `onTimeout` is its error reply.
    uint64_t Begin(const char* what, std::function<void()> onTimeout);
    // The reply of `ticket` may act (else it is dropped with a line).
    bool Current(uint64_t ticket, const char* what);
    // The current request ends without a reply.
    void EndTicket();
    // Sign-in and disconnect: the request in flight ends, its batch back in the queue.
    void EndRequestInFlight();
    // A chain ended: `busy` cleared, the pause set or reset.
    void EndChain(bool failed);
    // A connect reply and the prefix of the account id it stands for.
    using SignInFinish = std::function<void(const platform::backend::ConnectReply&, const std::string& prefix)>;
    void StartSignIn(const char* what, std::function<void(SignInFinish)> start, AuthCallback callback);
    void SendEvent(const char* eventKey, const platform::backend::DataObject& attributes,
                   std::function<void(const platform::backend::DataObject* scriptData)> reply);

    // The profile is linked to the backend.
    static bool Online();
    // After an accepted event: the file is written at once.
    void Accepted();

    bool busy = false;
    bool switchToAnotherProfile = false;
    std::optional<platform::backend::DataObject> profileDataTemp;
    std::optional<platform::backend::DataObject> levelsDataTemp;
    uint64_t ticket = 0;
    double requestStartedAt = 0.0;
    std::function<void()> timeoutReply;
    std::function<void()> pendingSignIn;
    double retryAt = 0.0;
    double retryPause = 0.0;
    struct Listener {
        int id;
        std::string scene;
        MergeListener listener;
    };
    std::vector<Listener> mergeListeners;
    int nextListenerId = 1;
    const void* subscribedKit = nullptr;
    platform::kit::ListenerToken authenticatedToken;
    platform::storage::FileLayer* fileLayer = nullptr;
    bool failureLogged = false;
    bool warningLogged = false;
};
