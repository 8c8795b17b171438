#pragma once
// Whole-file saves that a crash cannot tear, and loads that survive a damaged file. A save writes
// NAME.tmp in the same folder and flushes it, keeps the previous file as NAME.bak, renames the new one
// over NAME and flushes the folder. A load that finds NAME unreadable moves it aside as
// NAME.corrupt-<time> with a log line and tries NAME.bak; the caller learns when neither was readable
// and applies its own defaults.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "platform/storage/FileLayer.h"

namespace platform::storage {

enum class LoadOutcome {
    LOADED,        // from NAME
    LOADED_BACKUP, // NAME was missing or unreadable; NAME.bak was read
    MISSING,       // neither file exists: a first run
    UNREADABLE,    // a file existed but none could be read; the damaged ones were moved aside
};

// What a save came to. Failures are not logged by SafeFile: the caller knows how often to say so.
struct SaveResult {
    bool saved = false;
    // Why the save failed, or what went wrong around a save that still stands (an old backup).
    std::string problem;

    explicit operator bool() const { return saved; }
};

class SafeFile {
public:
    // Parses the bytes; returns "" when they were accepted, else why not.
    using Accept = std::function<std::string(std::span<const uint8_t> bytes)>;
    // Time text for the names of damaged files ("20261227T143000Z").
    using TimeText = std::function<std::string()>;

    explicit SafeFile(FileLayer& layer);
    // The real file system.
    SafeFile();

    void SetTimeText(TimeText timeText) { this->timeText = std::move(timeText); }

    // Saved once the new content is in place and flushed to the device, folder entry included. A
    // failure before the rename leaves the previous file untouched; when only the final folder flush
    // fails the new content is in place but may not survive a power cut, and the save counts as
    // failed, so that the caller keeps its changes marked for the next save.
    [[nodiscard]] SaveResult Save(const std::filesystem::path& path, std::span<const uint8_t> bytes);
    LoadOutcome Load(const std::filesystem::path& path, const Accept& accept);
    // Removes NAME, its backup and any leftover temporary file.
    bool Delete(const std::filesystem::path& path);

    static std::filesystem::path BackupPath(const std::filesystem::path& path);
    static std::filesystem::path TemporaryPath(const std::filesystem::path& path);

private:
    FileLayer& layer;
    TimeText timeText;

    bool TryRead(const std::filesystem::path& path, const Accept& accept, bool& existed);
    void MoveAside(const std::filesystem::path& path, const std::string& why);
};

} // namespace platform::storage
