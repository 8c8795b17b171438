#pragma once
// ProfileManager: the one owner of the player's profile for the life of the process; reads it from
// and writes it to "profile1.dat" in the data folder.
//
// Holders read the profile through instance().profile each time and keep no reference across calls
// that may replace it (ClearProfile).

#include <filesystem>

#include "game/foundation/Profile.h"

namespace platform::storage {
class FileLayer;
}

class ProfileManager {
public:
    static ProfileManager& instance();

    Profile profile;

    // Reads the save file (or its backup when the file cannot be read) and returns false. With no
    // save file, or none that can be read, makes a new profile, saves it and returns true: the run
    // counts as the first one (a recovery is logged as such).
    bool Load();
    // Writes the whole profile, replacing the previous file safely. False when the save could not be
    // made durable: the first such failure of a run is logged (later ones would only repeat it), and
    // the profile stays marked unsaved until a save succeeds. The failure is handled here, so the
    // many operations that save after a change need not; a caller that can do more checks it.
    bool Save();
    // True after a failed save until the next one succeeds: what is in memory is not on disk.
    bool HasUnsavedChanges() const { return unsaved; }
    // A new default profile in memory, not saved.
    void ClearProfile();

    // The save file's path in the data folder.
    static std::filesystem::path SavePath();
    // The files go through this layer (tests make it fail); null: the real file system. A new layer
    // starts afresh: nothing is marked unsaved or logged about it yet.
    void SetFileLayer(platform::storage::FileLayer* layer);

private:
    ProfileManager() = default;

    platform::storage::FileLayer* fileLayer = nullptr;
    bool unsaved = false;
    bool failureLogged = false;
    bool warningLogged = false;
    bool recoveryLogged = false;
};
