/*
 * Holds the player's profile in memory and moves it whole between memory and the save file through
 * a SafeFile and the profile schema. Load replaces the profile with the stored one, or creates and
 * saves a new one. Save tracks whether memory is ahead of the disk and limits each kind of log
 * message to once per file layer.
 */
#include "game/foundation/ProfileManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/foundation/ProfileStream.h"
#include "platform/storage/PosixFileLayer.h"
#include "platform/storage/RecordFile.h"
#include "platform/storage/SafeFile.h"

namespace storage = platform::storage;

ProfileManager& ProfileManager::instance()
{
    static ProfileManager manager;
    return manager;
}

std::filesystem::path ProfileManager::SavePath()
{
    return std::filesystem::path(engine::Application::PersistentDataPath()) / "profile1.dat";
}

bool ProfileManager::Load()
{
    // Built anew on each call, so a layer given to SetFileLayer takes effect from the next load or
    // save.
    storage::SafeFile file(fileLayer != nullptr ? *fileLayer : storage::PosixFileLayer::Instance());
    storage::RecordFile::Result<Profile> result =
        storage::RecordFile::Load(file, SavePath(), ProfileStream::ProfileSchema());
    switch (result.outcome) {
    case storage::LoadOutcome::LOADED:
    case storage::LoadOutcome::LOADED_BACKUP:
        profile = std::move(result.loaded->record);
        // Must follow the move: members that an older file lacks arrive as zero or empty and get
        // their values here.
        profile.CheckNewFields();
        unsaved = false; // what was in memory is replaced by what is on disk
        return false;
    case storage::LoadOutcome::UNREADABLE:
        // The damaged files are kept aside; the player starts again rather than not at all.
        engine::log::Error("ProfileManager: no readable profile in {}; recovering with a new profile, so this run "
                           "starts as a first run",
                           SavePath().string());
        break;
    case storage::LoadOutcome::MISSING:
        break;
    }
    profile = Profile();
    // A failed save is logged by Save and leaves the new profile marked for the next one.
    [[maybe_unused]] const bool saved = Save();
    return true;
}

bool ProfileManager::Save()
{
    storage::SafeFile file(fileLayer != nullptr ? *fileLayer : storage::PosixFileLayer::Instance());
    const storage::SaveResult result = storage::RecordFile::Save(file, SavePath(), profile, ProfileStream::ProfileSchema());
    if (!result) {
        unsaved = true;
        if (!failureLogged) {
            failureLogged = true;
            engine::log::Error("ProfileManager: the profile could not be saved to {}: {}; progress is kept in memory "
                               "and saved again with the next change (further failures of this run are not logged)",
                               SavePath().string(), result.problem);
        }
        return false;
    }
    // Tested before unsaved is cleared below, since only a success that follows a failure counts
    // as a recovery.
    if (unsaved && !recoveryLogged) {
        recoveryLogged = true;
        engine::log::Info("ProfileManager: the profile is saved again to {}", SavePath().string());
    }
    unsaved = false;
    // A successful save can still carry a problem text; it is a warning and the profile counts as
    // saved.
    if (!result.problem.empty() && !warningLogged) {
        warningLogged = true;
        engine::log::Warning("ProfileManager: saved {}, but {}", SavePath().string(), result.problem);
    }
    return true;
}

void ProfileManager::SetFileLayer(platform::storage::FileLayer* layer)
{
    fileLayer = layer;
    unsaved = false;
    failureLogged = false;
    warningLogged = false;
    recoveryLogged = false;
}

// Leaves the save file and the unsaved mark alone, so the stored profile stays until Save is
// called.
void ProfileManager::ClearProfile()
{
    profile = Profile();
}
