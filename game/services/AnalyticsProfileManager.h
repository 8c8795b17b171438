#pragma once
// AnalyticsProfileManager: the one owner of the analytics profile; reads it from and writes it to
// "analyticsProfile1.dat" in the data folder.

#include <filesystem>
#include <functional>

#include "game/services/AnalyticsProfile.h"
#include "platform/nrbf/Schema.h"

namespace platform::storage {
class FileLayer;
}

// Responsibility: holds the analytics profile and its save file.
class AnalyticsProfileManager {
public:
    static AnalyticsProfileManager& instance();

    AnalyticsProfile profile;

    // Reads the file (or its backup) and returns false. Without a file: a new profile, saved at once,
    // and true. With no readable file or backup: a new profile whose play-time reports count as done
    // (their moment is unknown, and a late report would be wrong), saved, logged, and true.
    bool Load();
    // Writes the whole record, replacing the previous file safely; false (logged) when it could not.
    // With a save hook set, the hook takes the save instead of the file.
    bool Save();
    // Tests that only count saves set this; empty: saves go to the file.
    std::function<void(const AnalyticsProfile&)> saveHook;

    static std::filesystem::path SavePath();
    static const platform::nrbf::Schema<AnalyticsProfile>& ProfileSchema();
    // The file goes through this layer (tests fail it); null: the real file system.
    void SetFileLayer(platform::storage::FileLayer* layer) { fileLayer = layer; }

private:
    AnalyticsProfileManager() = default;

    platform::storage::FileLayer* fileLayer = nullptr;
};
