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
    storage::SafeFile file(fileLayer != nullptr ? *fileLayer : storage::PosixFileLayer::Instance());
    storage::RecordFile::Result<Profile> result =
        storage::RecordFile::Load(file, SavePath(), ProfileStream::ProfileSchema());
    switch (result.outcome) {
    case storage::LoadOutcome::LOADED:
    case storage::LoadOutcome::LOADED_BACKUP:
        profile = std::move(result.loaded->record);
        profile.CheckNewFields();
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
    Save();
    return true;
}

bool ProfileManager::Save()
{
    storage::SafeFile file(fileLayer != nullptr ? *fileLayer : storage::PosixFileLayer::Instance());
    if (!storage::RecordFile::Save(file, SavePath(), profile, ProfileStream::ProfileSchema())) {
        engine::log::Error("ProfileManager: the profile could not be saved to {}", SavePath().string());
        return false;
    }
    return true;
}

void ProfileManager::ClearProfile()
{
    profile = Profile();
}
