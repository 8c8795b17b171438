#include "game/services/DatabaseManager.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/TransactionsQueueStream.h"
#include "platform/kit/KitQueue.h"
#include "platform/storage/PosixFileLayer.h"
#include "platform/storage/RecordFile.h"
#include "platform/storage/SafeFile.h"

namespace storage = platform::storage;

namespace {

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

int64_t DatabaseManager::MissionEndMilliseconds(platform::DateTime missionEndTimestamp)
{
    const int64_t ticks = missionEndTimestamp.Ticks() - platform::DateTime::UNIX_EPOCH_TICKS;
    const double milliseconds = static_cast<double>(ticks) / static_cast<double>(platform::TimeSpan::TICKS_PER_MILLISECOND);
    const auto whole = static_cast<int64_t>(milliseconds); // toward zero
    return whole < 0 ? 0 : whole;
}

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

void DatabaseManager::Update()
{
    if (mustSaveTransactions) {
        SaveTransactions();
        mustSaveTransactions = false;
    }
}

void DatabaseManager::AuthenticateWithFacebook(std::function<void(bool error)> callback)
{
    engine::log::Info("DatabaseManager: the backend's social sign-in is not available in this build");
    // Answered later, as a kit would, so a caller never sees its callback inside the call.
    platform::kit::KitQueue::Main().Post([callback = std::move(callback)] {
        if (callback) {
            callback(true);
        }
    });
}
