/*
 * Keeps the analytics profile in memory and moves it to and from its save file. Load fills the
 * public profile member, falling back to the backup or to a new record, and Save writes that
 * member as a whole. Both use the same path, schema and file layer, so a test's layer or save hook
 * must be set before they are called. Changes made to the profile reach the disk only through
 * Save.
 */
#include "game/services/AnalyticsProfileManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "platform/storage/PosixFileLayer.h"
#include "platform/storage/RecordFile.h"
#include "platform/storage/SafeFile.h"

namespace storage = platform::storage;
namespace nrbf = platform::nrbf;

AnalyticsProfileManager& AnalyticsProfileManager::instance()
{
    // Built on the first call and shared from then on; the private constructor keeps other code
    // from making a second one.
    static AnalyticsProfileManager manager;
    return manager;
}

std::filesystem::path AnalyticsProfileManager::SavePath()
{
    return std::filesystem::path(engine::Application::PersistentDataPath()) / "analyticsProfile1.dat";
}

const nrbf::Schema<AnalyticsProfile>& AnalyticsProfileManager::ProfileSchema()
{
    // Only members listed here are stored, so a new field in AnalyticsProfile needs its own entry
    // or it is lost between runs.
    static const auto schema = nrbf::Schema<AnalyticsProfile>("AnalyticsProfile")
                                   .Boolean("first5MinutesReported", &AnalyticsProfile::first5MinutesReported)
                                   .Boolean("first10MinutesReported", &AnalyticsProfile::first10MinutesReported)
                                   .Boolean("first15MinutesReported", &AnalyticsProfile::first15MinutesReported)
                                   .Int32("experiment", &AnalyticsProfile::experiment);
    return schema;
}

bool AnalyticsProfileManager::Load()
{
    storage::SafeFile file(fileLayer != nullptr ? *fileLayer : storage::PosixFileLayer::Instance());
    storage::RecordFile::Result<AnalyticsProfile> result = storage::RecordFile::Load(file, SavePath(), ProfileSchema());
    // Resets first, so a repeated Load that finds nothing does not keep values from the earlier
    // one.
    profile = AnalyticsProfile();
    switch (result.outcome) {
    case storage::LoadOutcome::LOADED:
    case storage::LoadOutcome::LOADED_BACKUP:
        profile = result.loaded->record;
        profile.CheckNewFields();
        // After reading the backup, writes the main file again so that the next start finds it
        // whole.
        if (result.outcome == storage::LoadOutcome::LOADED_BACKUP)
            Save();
        return false;
    case storage::LoadOutcome::UNREADABLE:
        engine::log::Error("AnalyticsProfileManager: no readable analytics profile in {}; starting a new one with the "
                           "play-time reports counted as done",
                           SavePath().string());
        // Only the play-time flags are set; experiment stays 0, so the group counts as not drawn.
        profile.first5MinutesReported = true;
        profile.first10MinutesReported = true;
        profile.first15MinutesReported = true;
        break;
    case storage::LoadOutcome::MISSING:
        break;
    }
    // Reached only with a new profile. A failed save is logged by Save, and Load still returns
    // true.
    Save();
    return true;
}

bool AnalyticsProfileManager::Save()
{
    if (saveHook) {
        saveHook(profile);
        return true;
    }
    storage::SafeFile file(fileLayer != nullptr ? *fileLayer : storage::PosixFileLayer::Instance());
    const storage::SaveResult result = storage::RecordFile::Save(file, SavePath(), profile, ProfileSchema());
    if (!result) {
        engine::log::Error("AnalyticsProfileManager: the analytics profile could not be saved to {}: {}",
                           SavePath().string(), result.problem);
        return false;
    }
    // A save can succeed and still carry a problem text; that is only a warning.
    if (!result.problem.empty())
        engine::log::Warning("AnalyticsProfileManager: saved {}, but {}", SavePath().string(), result.problem);
    return true;
}
