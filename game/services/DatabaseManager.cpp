/*
 * Records profile changes in a saved queue and exchanges them with the backend through chains of
 * asynchronous requests started by Update. An event changes the queue and writes it at once. A
 * chain opens with a profile check, and its reply handlers compare the queue's timestamp with the
 * server's to choose between upload, download, sending the batch and stopping. busy stays set
 * until EndChain, which keeps Update from starting another chain, while each request inside one
 * gets its own ticket and time limit. A batch is marked as in request and saved before it is sent,
 * so a failure can put it back.
 */
#include "game/services/DatabaseManager.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/TransactionsQueueStream.h"
#include "engine/core/Time.h"
#include "platform/backend/BackendRegistry.h"
#include "platform/kit/KitQueue.h"
#include "platform/storage/PosixFileLayer.h"
#include "platform/storage/RecordFile.h"
#include "platform/storage/SafeFile.h"

namespace storage = platform::storage;

namespace {

// The table is indexed by the enum's number, so its order must follow TQD: index 7 gives
// REMOVEADS. A number outside 0 to 10 gives null, and DeltaEvent then logs the number itself.
const char* TqdName(TQD type)
{
    static const char* const names[] = {"COINS",    "TOKENS",    "POWERUP1", "POWERUP2", "POWERUP3", "POWERUP4",
                                        "POWERUP5", "REMOVEADS", "BOOSTER1", "BOOSTER2", "BOOSTER3"};
    const int32_t index = ToInt(type);
    return index >= 0 && index < 11 ? names[index] : nullptr;
}

const char* TqpName(TQP type)
{
    return type == TQP::LEVEL ? "LEVEL" : type == TQP::ANIMAL ? "ANIMAL" : nullptr;
}

} // namespace

bool DatabaseManager::logingEnabled = false;

DatabaseManager& DatabaseManager::instance()
{
    static DatabaseManager manager;
    return manager;
}

// retryPause can copy firstRetryPauseSeconds because that member is declared earlier and so
// already holds its default.
DatabaseManager::DatabaseManager() : retryPause(firstRetryPauseSeconds) {}

std::filesystem::path DatabaseManager::TransactionsPath()
{
    return std::filesystem::path(engine::Application::PersistentDataPath()) / "transactions1.dat";
}

void DatabaseManager::Log(std::string_view text)
{
    engine::log::Info("{}", text);
}

bool DatabaseManager::Online()
{
    return ProfileManager::instance().profile.onlineProfile;
}

// The difference in ticks is divided as a double and cut toward zero, so 1.9 ms after the epoch
// gives 1. A time 2.5 ms before it gives -2, which is raised to 0.
int64_t DatabaseManager::MissionEndMilliseconds(platform::DateTime missionEndTimestamp)
{
    const int64_t ticks = missionEndTimestamp.Ticks() - platform::DateTime::UNIX_EPOCH_TICKS;
    const double milliseconds = static_cast<double>(ticks) / static_cast<double>(platform::TimeSpan::TICKS_PER_MILLISECOND);
    const auto whole = static_cast<int64_t>(milliseconds); // toward zero
    return whole < 0 ? 0 : whole;
}

// The flag is raised before the write and lowered only on success, so after a failure the next
// Update tries once more. Call it after the queue has changed, since it writes the queue as it
// stands.
void DatabaseManager::Accepted()
{
    mustSaveTransactions = true;
    if (SaveTransactions())
        mustSaveTransactions = false;
}

void DatabaseManager::DeltaEvent(TQD type, int32_t delta)
{
    if (!Online())
        return;
    if (logingEnabled) {
        const char* name = TqdName(type);
        Log(fmt::format("DatabaseManager: delta event {} {}", name != nullptr ? name : std::to_string(ToInt(type)),
                        delta));
    }
    transactions.DeltaEvent(type, delta);
    Accepted();
}

void DatabaseManager::ProgressionEvent(TQP type, int32_t value)
{
    if (!Online())
        return;
    if (logingEnabled) {
        const char* name = TqpName(type);
        Log(fmt::format("DatabaseManager: delta event {} {}", name != nullptr ? name : std::to_string(ToInt(type)),
                        value));
    }
    transactions.ProgressionEvent(type, value);
    Accepted();
}

void DatabaseManager::DaylyRewardStateEvent(int32_t day, int32_t set, int64_t timestamp,
                                            const std::vector<int32_t>& granted)
{
    if (!Online())
        return;
    if (logingEnabled)
        Log(fmt::format("DatabaseManager: dayly reward state event  {} {} {} {}", day, set, timestamp,
                        fmt::join(granted, ",")));
    transactions.DaylyRewardStateEvent(DaylyRewardState(day, set, timestamp, granted));
    Accepted();
}

void DatabaseManager::MissionStateEvent(int32_t missionType, int32_t missionId,
                                        const std::vector<int32_t>& missionRewardsSets,
                                        const std::vector<int32_t>& missionTresholds, int32_t actMissionValue,
                                        platform::DateTime missionEndTimestamp, bool missionSuccess)
{
    if (!Online())
        return;
    if (logingEnabled)
        Log(fmt::format("DatabaseManager: mission state event {} {} {} {} {} {} {}", missionType, missionId,
                        fmt::join(missionRewardsSets, ","), fmt::join(missionTresholds, ","), actMissionValue,
                        missionEndTimestamp.ToString(), missionSuccess ? "True" : "False"));
    transactions.MissionStateEvent(MissionState(missionType, missionId, missionRewardsSets, missionTresholds,
                                                actMissionValue, MissionEndMilliseconds(missionEndTimestamp),
                                                missionSuccess));
    Accepted();
}

// A save that worked may still carry a problem text; that counts as success and is only warned
// about. Each of the two log lines has its own flag, which a later good save does not lower;
// SetFileLayer does.
bool DatabaseManager::SaveTransactions()
{
    if (logingEnabled)
        Log(fmt::format("DatabaseManager: save transactions ({})", transactions.timestamp));
    storage::SafeFile file(fileLayer != nullptr ? *fileLayer : storage::PosixFileLayer::Instance());
    const storage::SaveResult result =
        storage::RecordFile::Save(file, TransactionsPath(), transactions, TransactionsQueueStream::QueueSchema());
    if (!result) {
        // Every change tries again, so one line per run says it.
        if (!failureLogged) {
            failureLogged = true;
            engine::log::Error("DatabaseManager: the backend queue could not be saved to {}: {}; it is kept in memory "
                               "and saved again with the next change (further failures of this run are not logged)",
                               TransactionsPath().string(), result.problem);
        }
        return false;
    }
    if (!result.problem.empty() && !warningLogged) {
        warningLogged = true;
        engine::log::Warning("DatabaseManager: saved {}, but {}", TransactionsPath().string(), result.problem);
    }
    return true;
}

void DatabaseManager::SetFileLayer(platform::storage::FileLayer* layer)
{
    fileLayer = layer;
    failureLogged = false;
    warningLogged = false;
}

bool DatabaseManager::LoadTransactions()
{
    storage::SafeFile file(fileLayer != nullptr ? *fileLayer : storage::PosixFileLayer::Instance());
    storage::RecordFile::Result<TransactionsQueue> result =
        storage::RecordFile::Load(file, TransactionsPath(), TransactionsQueueStream::QueueSchema());
    switch (result.outcome) {
    case storage::LoadOutcome::LOADED:
    case storage::LoadOutcome::LOADED_BACKUP: {
        transactions = std::move(result.loaded->record);
        if (logingEnabled)
            Log(fmt::format("DatabaseManager: load transactions ({})", transactions.timestamp));
        // A batch whose reply never came counts as failed and goes out again.
        const bool restore = transactions.AnyTransactionsInRequest();
        if (restore)
            transactions.RestoreFromRequest();
        // An untouched queue from the main file is already on disk as it stands; a restored batch
        // or a queue read from the backup is not, so only these are written.
        if (restore || result.outcome == storage::LoadOutcome::LOADED_BACKUP)
            SaveTransactions();
        return false;
    }
    case storage::LoadOutcome::UNREADABLE:
        // Whatever the damaged queue held is not known; save number 0 makes the next profile check
        // download the backend's profile and merge it, so the two end up in step again.
        engine::log::Error("DatabaseManager: no readable backend queue in {}; starting an empty queue, the next "
                           "profile check downloads and merges the backend's profile",
                           TransactionsPath().string());
        break;
    case storage::LoadOutcome::MISSING:
        break;
    }
    transactions = TransactionsQueue();
    SaveTransactions();
    return true;
}

namespace {

using platform::backend::BackendRegistry;
using platform::backend::DataObject;
using platform::backend::EventReply;

double Now() { return engine::Time::RealTimeAsDouble(); }

void ErrorLine(const DataObject& errors)
{
    if (DatabaseManager::logingEnabled)
        DatabaseManager::Log("DatabaseManager: error -" + errors.ToJson());
}

} // namespace

// A retryAt of 0 means no pause is set. With retryAt at 105 the result is 3 at time 102, and 0
// from 105 on.
double DatabaseManager::RetryPauseLeft() const { return retryAt > 0.0 ? std::max(0.0, retryAt - Now()) : 0.0; }

void DatabaseManager::ResetSession()
{
    EndTicket();
    pendingSignIn = nullptr;
    retryAt = 0.0;
    retryPause = firstRetryPauseSeconds;
    switchToAnotherProfile = false;
    mustCheckProfileOnServer = true;
    profileDataTemp.reset();
    levelsDataTemp.reset();
}

// The number returned is what the reply must present to Current. The text in what is kept as a
// bare pointer until the request ends, so it must outlive the request; the event keys sent below
// are string literals.
uint64_t DatabaseManager::Begin(const char* what, std::function<void()> onTimeout)
{
    busy = true;
    ++ticket;
    requestStartedAt = Now();
    timeoutReply = [what, onTimeout = std::move(onTimeout)] {
        engine::log::Warning("DatabaseManager: no reply to {} within the time limit; it ends as an error", what);
        onTimeout();
    };
    return ticket;
}

// busy is tested as well as the number because EndChain clears busy without raising the ticket, so
// a second reply to a finished chain would still carry the current number.
bool DatabaseManager::Current(uint64_t replyTicket, const char* what)
{
    if (busy && replyTicket == ticket)
        return true;
    engine::log::Info("DatabaseManager: a reply to {} came after its request had ended; dropped", what);
    return false;
}

void DatabaseManager::EndTicket()
{
    ++ticket;
    timeoutReply = nullptr;
    busy = false;
}

// The pause is used before it is doubled: with the defaults, failures in a row wait 5, 10, 20, 40,
// 80, 160 and then 300 seconds, as 320 is cut to the maximum.
void DatabaseManager::EndChain(bool failed)
{
    busy = false;
    timeoutReply = nullptr;
    if (failed) {
        retryAt = Now() + retryPause;
        retryPause = std::min(retryPause * 2.0, maxRetryPauseSeconds);
    } else {
        retryAt = 0.0;
        retryPause = firstRetryPauseSeconds;
    }
}

void DatabaseManager::OnResume()
{
    mustCheckProfileOnServer = true;
    retryAt = 0.0;
    retryPause = firstRetryPauseSeconds;
}

// The handler gets the reply's script data, or null for an error or a time-out. busy stays set
// after the reply, so a handler in the chain must finish with either another request or EndChain.
void DatabaseManager::SendEvent(const char* eventKey, const DataObject& attributes,
                                std::function<void(const DataObject* scriptData)> reply)
{
    // The time-out and the kit's reply end the request the same way: as the handler's reply.
    auto shared = std::make_shared<std::function<void(const DataObject*)>>(std::move(reply));
    // Begin has to come before the send, so that a kit replying inside the call already finds a
    // current ticket.
    const uint64_t mine = Begin(eventKey, [shared] { (*shared)(nullptr); });
    BackendRegistry::Get().SendEvent(eventKey, attributes, [this, mine, eventKey, shared](const EventReply& r) {
        if (!Current(mine, eventKey))
            return;
        // Cleared before the handler runs, because the handler may start the next request, whose
        // Begin installs a new time-out that must not be wiped.
        timeoutReply = nullptr;
        if (r.HasErrors()) {
            ErrorLine(r.errors);
            (*shared)(nullptr);
            return;
        }
        (*shared)(&r.scriptData);
    });
}

// Both fields must be present: a reply with isValidProfile but no timestamp is reported as an
// error, which the callbacks treat differently from a plain answer of false.
void DatabaseManager::RequestValidProfile(ValidProfileHandler handler)
{
    SendEvent("IS_VALID_PROF", DataObject(), [handler = std::move(handler)](const DataObject* data) {
        std::optional<bool> valid = data != nullptr ? data->GetBool("isValidProfile") : std::nullopt;
        std::optional<int64_t> timestamp = data != nullptr ? data->GetLong("profileSaveTimestamp") : std::nullopt;
        if (valid && timestamp)
            handler(*valid, false, *timestamp);
        else
            handler(false, true, 0);
    });
}

namespace {

void UploadReply(const DataObject* data, const DatabaseManager::UploadHandler& handler)
{
    std::optional<int64_t> timestamp = data != nullptr ? data->GetLong("profileSaveTimestamp") : std::nullopt;
    if (timestamp)
        handler(false, *timestamp);
    else
        handler(true, 0);
}

} // namespace

void DatabaseManager::UploadWholeProfile(UploadHandler handler)
{
    const Profile& profile = ProfileManager::instance().profile;
    DataObject attributes;
    attributes.SetObject("PROF", BuildProfileStruct(profile));
    attributes.SetObject("LVL_STATS", BuildLevelsStruct(profile));
    attributes.SetInt("MAX_LEVEL", profile.GetMaxLevel());
    SendEvent("ADD_NEW_PROFILE", attributes,
              [handler = std::move(handler)](const DataObject* data) { UploadReply(data, handler); });
}

void DatabaseManager::UpdateProfile(UploadHandler handler)
{
    const Profile& profile = ProfileManager::instance().profile;
    DataObject batch = BuildUpdateStruct(transactions, profile);
    if (logingEnabled)
        Log(batch.ToJson());
    DataObject attributes;
    attributes.SetObject("STRUCT", batch);
    attributes.SetInt("MAX_LEVEL", profile.GetMaxLevel());
    SendEvent("UPDATE_PROFILE", attributes,
              [handler = std::move(handler)](const DataObject* data) { UploadReply(data, handler); });
}

// The two pointers given to the handler refer to objects local to this reply and are dead once the
// handler returns; DownloadProfileCallback copies the data when it needs it after a further
// request.
void DatabaseManager::DownloadProfile(DownloadHandler handler)
{
    SendEvent("GET_PROFILE", DataObject(), [handler = std::move(handler)](const DataObject* data) {
        std::optional<int64_t> timestamp = data != nullptr ? data->GetLong("profileSaveTimestamp") : std::nullopt;
        std::optional<DataObject> profileData = data != nullptr ? data->GetObject("profileData") : std::nullopt;
        std::optional<DataObject> levelsData = data != nullptr ? data->GetObject("levelsData") : std::nullopt;
        if (timestamp && profileData && levelsData)
            handler(false, &*profileData, &*levelsData, *timestamp);
        else
            handler(true, nullptr, nullptr, 0);
    });
}

// The order matters: the save comes before the early returns, and a time-out is ended before the
// waiting sign-in is looked at, so that sign-in can start in the same frame. The checks after it
// let through at most one new chain.
void DatabaseManager::Update()
{
    if (mustSaveTransactions) {
        SaveTransactions();
        // Lowered whatever the result, so a failed event gets one further try here and not one per
        // frame; the next event writes the whole queue again.
        mustSaveTransactions = false;
    }
    if (busy && timeoutReply && Now() - requestStartedAt >= requestTimeoutSeconds) {
        // Moved out first because EndChain, called from the handler, empties timeoutReply and
        // would destroy the function while it is still running. Raising the ticket does not block
        // this call, since it reaches the handler without asking Current.
        std::function<void()> reply = std::move(timeoutReply);
        timeoutReply = nullptr;
        ++ticket; // a late reply finds its ticket gone
        reply();
    }
    if (!busy && pendingSignIn) {
        std::function<void()> start = std::move(pendingSignIn);
        pendingSignIn = nullptr;
        start();
        return;
    }
    platform::backend::BackendKit& kit = BackendRegistry::Get();
    if (subscribedKit != &kit) {
        subscribedKit = &kit;
        authenticatedToken = kit.OnAuthenticated([](const std::string&) {
            if (logingEnabled)
                Log("DatabaseManager: the backend signed the player in");
        });
    }
    // Only a linked profile syncs: a kit that restored its sign-in by itself must not merge an
    // account into a profile that was never linked to it.
    if (!kit.IsAuthenticated() || busy || !Online())
        return;
    if (retryAt > 0.0 && Now() < retryAt)
        return;
    if (mustCheckProfileOnServer) {
        if (logingEnabled)
            Log("DatabaseManager: check if valid profile is on server");
        RequestValidProfile(
            [this](bool result, bool error, int64_t timestamp) { RequestValidProfileCallback(result, error, timestamp); });
    } else if (transactions.IsAnyFieldsToSend()) {
        if (logingEnabled)
            Log("DatabaseManager: there is new fileds to send");
        RequestValidProfile([this](bool result, bool error, int64_t timestamp) {
            RequestValidProfileBeforeUpdateCallback(result, error, timestamp);
        });
    }
}

// With a local timestamp of 7 and 9 on the server the profile is downloaded; with 9 and 9 the
// chain ends and queued changes wait for a later Update. switchToAnotherProfile forces the
// download whatever the numbers are. An error leaves mustCheckProfileOnServer set, so the check is
// repeated after the pause.
void DatabaseManager::RequestValidProfileCallback(bool result, bool error, int64_t timestamp)
{
    if (error) {
        if (logingEnabled)
            Log("DatabaseManager: error12");
        EndChain(true);
        return;
    }
    if (!result) {
        if (logingEnabled)
            Log("DatabaseManager: there is no valid profile on server; upload whole profile");
        UploadWholeProfile([this](bool e, int64_t t) { UploadWholeProfileCallback(e, t); });
        return;
    }
    if (logingEnabled)
        Log("DatabaseManager: valid profile found on server");
    if (transactions.timestamp < timestamp || switchToAnotherProfile) {
        if (logingEnabled)
            Log("DatabaseManager: profile on server is newer than on device");
        DownloadProfile([this](bool e, const DataObject* p, const DataObject* l, int64_t t) {
            DownloadProfileCallback(e, p, l, t);
        });
        return;
    }
    if (logingEnabled)
        Log("DatabaseManager: profile on server older on equal than on device, nothing to do");
    switchToAnotherProfile = false;
    mustCheckProfileOnServer = false;
    EndChain(false);
}

// A batch goes out only if the server is not ahead: 9 here and 9 there sends it. With 7 here and 9
// there nothing is moved, and the chain ends without a pause so that a following Update can run
// the full check and download. A missing server profile counts as a failure.
void DatabaseManager::RequestValidProfileBeforeUpdateCallback(bool result, bool error, int64_t timestamp)
{
    if (error || !result) {
        if (logingEnabled)
            Log("DatabaseManager: error44");
        EndChain(true);
        return;
    }
    if (transactions.timestamp >= timestamp) {
        transactions.MoveToRequest();
        // Written with the batch marked as in request, so that if the run ends before the reply,
        // LoadTransactions finds it and puts it back.
        SaveTransactions();
        UpdateProfile([this](bool e, int64_t t) { UpdateProfileCallback(e, t); });
        return;
    }
    if (logingEnabled)
        Log("DatabaseManager: profile on server is newer than on device must download before send transactions");
    mustCheckProfileOnServer = true;
    EndChain(false);
}

// On an error the timestamp and both flags stay as they were, so the next attempt after the pause
// starts with the check again.
void DatabaseManager::UploadWholeProfileCallback(bool error, int64_t timestamp)
{
    if (!error) {
        if (logingEnabled)
            Log("DatabaseManager: uploading whole profile success");
        transactions.timestamp = timestamp;
        SaveTransactions();
        mustCheckProfileOnServer = false;
        switchToAnotherProfile = false;
    } else if (logingEnabled) {
        Log("DatabaseManager: error11");
    }
    EndChain(error);
}

void DatabaseManager::DownloadProfileCallback(bool error, const DataObject* profileData, const DataObject* levelsData,
                                              int64_t timestamp)
{
    if (error || profileData == nullptr || levelsData == nullptr) {
        if (logingEnabled)
            Log("DatabaseManager: error33");
        EndChain(true);
        return;
    }
    if (logingEnabled)
        Log("DatabaseManager: profile downloading success");
    // Changes still queued are sent first and the downloaded data is copied aside, as the merge
    // has to wait for that reply. The download's own timestamp is not stored on this path; the
    // update's reply supplies the number.
    if (transactions.IsAnyFieldsToSend()) {
        if (logingEnabled)
            Log("DatabaseManager: but must send transactions before merge");
        transactions.MoveToRequest();
        SaveTransactions();
        profileDataTemp = *profileData;
        levelsDataTemp = *levelsData;
        UpdateProfile([this](bool e, int64_t t) { BeforeMergeUpdateProfileCallback(e, t); });
        return;
    }
    if (logingEnabled)
        Log("DatabaseManager: can merge whithout send transactions");
    const MergeFlags flags = MergeProfile(*profileData, *levelsData, 0, 0, nullptr, nullptr);
    transactions.timestamp = timestamp;
    SaveTransactions();
    switchToAnotherProfile = false;
    mustCheckProfileOnServer = false;
    // The chain ends before AfterMerge, so code reached from there finds the manager idle and the
    // queue already carrying its new timestamp.
    EndChain(false);
    AfterMerge(flags);
}

void DatabaseManager::UpdateProfileCallback(bool error, int64_t timestamp)
{
    if (error) {
        if (logingEnabled)
            Log("DatabaseManager: error22");
        transactions.RestoreFromRequest();
    } else {
        if (logingEnabled)
            Log("DatabaseManager: updateing part of profile success");
        transactions.timestamp = timestamp;
        transactions.ClearRequest();
    }
    // Needed on both paths, because the file was last written with the batch marked as in request:
    // a failure has put it back for another try, a success has dropped it.
    SaveTransactions();
    EndChain(error);
}

// flags doubles as the success mark: it stays empty unless the merge ran, and EndChain then sets a
// pause. A failure leaves mustCheckProfileOnServer as it was, so the next attempt downloads afresh
// and the kept copies can be dropped either way.
void DatabaseManager::BeforeMergeUpdateProfileCallback(bool error, int64_t timestamp)
{
    std::optional<MergeFlags> flags;
    if (error || !profileDataTemp || !levelsDataTemp) {
        if (logingEnabled)
            Log("DatabaseManager: error55");
        transactions.RestoreFromRequest();
        SaveTransactions();
    } else {
        if (logingEnabled)
            Log("DatabaseManager: updateing part of profile before success");
        const TransactionsQueue& q = transactions;
        const std::vector<int32_t> powerups{q.powerup1InRequest, q.powerup2InRequest, q.powerup3InRequest,
                                            q.powerup4InRequest, q.powerup5InRequest};
        const std::vector<int32_t> boosters{q.booster1InRequest, q.booster2InRequest, q.booster3InRequest};
        // The copies were downloaded before the batch was sent and so lack it, which is why its
        // amounts go in separately: a batch of 20 coins is passed as 20 where the download-only
        // path passes 0. This must run before ClearRequest, since q refers to the live queue.
        flags = MergeProfile(*profileDataTemp, *levelsDataTemp, q.coinsInRequest, q.tokensInRequest, &powerups, &boosters);
        transactions.timestamp = timestamp;
        transactions.ClearRequest();
        SaveTransactions();
        mustCheckProfileOnServer = false;
        switchToAnotherProfile = false;
    }
    profileDataTemp.reset();
    levelsDataTemp.reset();
    EndChain(!flags.has_value());
    if (flags)
        AfterMerge(*flags);
}
