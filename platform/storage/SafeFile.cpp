/*
 * Replaces a file as a whole and keeps the previous contents as a backup to fall back on. A save
 * goes to a temporary file first and is renamed into place after the backup step; a load tries the
 * file, then its backup, and tries to move aside whatever exists but is rejected. File access goes
 * through the file layer, and the caller's accept function judges the contents.
 */
#include "platform/storage/SafeFile.h"

#include <chrono>
#include <ctime>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "platform/storage/PosixFileLayer.h"

namespace platform::storage {

namespace {

// Appends to the whole name instead of replacing the extension: "a.dat" becomes "a.dat.bak".
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix)
{
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

// Gives 16 characters without colons, fit for use in a file name.
std::string UtcTimeText()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

} // namespace

SafeFile::SafeFile(FileLayer& layer) : layer(layer), timeText(UtcTimeText) {}

SafeFile::SafeFile() : SafeFile(PosixFileLayer::Instance()) {}

std::filesystem::path SafeFile::BackupPath(const std::filesystem::path& path)
{
    return WithSuffix(path, ".bak");
}

std::filesystem::path SafeFile::TemporaryPath(const std::filesystem::path& path)
{
    return WithSuffix(path, ".tmp");
}

SaveResult SafeFile::Save(const std::filesystem::path& path, std::span<const uint8_t> bytes)
{
    SaveResult result;
    const auto temporary = TemporaryPath(path);
    if (!layer.Write(temporary, bytes)) {
        layer.Remove(temporary);
        result.problem = fmt::format("cannot write {}; the previous file is kept", temporary.string());
        return result;
    }
    if (layer.Exists(path)) {
        // Copy rather than move the old file, so that NAME exists at every moment of the save.
        const auto backup = BackupPath(path);
        const auto backupTemporary = WithSuffix(backup, ".tmp");
        const auto previous = layer.Read(path);
        // The conditions stop at the first failure, so the old backup is replaced only by a
        // completely written copy. A failure here does not stop the save, which can end with
        // `saved` true and `problem` set.
        if (!previous || !layer.Write(backupTemporary, *previous) || !layer.Rename(backupTemporary, backup)) {
            layer.Remove(backupTemporary);
            result.problem = fmt::format("cannot refresh the backup {}", backup.string());
        }
    }
    if (!layer.Rename(temporary, path)) {
        layer.Remove(temporary);
        result.problem = fmt::format("cannot move {} into place; the previous file is kept", temporary.string());
        return result;
    }
    // The new file is already in place here; `saved` stays false because the rename may not be on
    // the device yet.
    if (!layer.SyncFolder(path.parent_path())) {
        result.problem = fmt::format("cannot flush the folder {}; the new file may not survive a power cut",
                                     path.parent_path().string());
        return result;
    }
    result.saved = true;
    return result;
}

// `accept` returns an empty text for good contents, otherwise the reason for refusing. `existed`
// is set to true but never cleared, so one flag covers both calls Load() makes.
bool SafeFile::TryRead(const std::filesystem::path& path, const Accept& accept, bool& existed)
{
    if (!layer.Exists(path)) {
        return false;
    }
    existed = true;
    const auto bytes = layer.Read(path);
    std::string why = bytes ? accept(*bytes) : "the file cannot be read";
    if (why.empty()) {
        return true;
    }
    MoveAside(path, why);
    return false;
}

void SafeFile::MoveAside(const std::filesystem::path& path, const std::string& why)
{
    const std::string stamp = timeText();
    auto aside = WithSuffix(path, ".corrupt-" + stamp);
    // Two rejections of one path within a second share a stamp; the second gets the ending "-2".
    for (int n = 2; layer.Exists(aside) && n < 100; ++n) {
        aside = WithSuffix(path, fmt::format(".corrupt-{}-{}", stamp, n));
    }
    if (layer.Rename(path, aside)) {
        engine::log::Error("load {}: {}; moved aside as {}", path.string(), why, aside.filename().string());
    } else {
        engine::log::Error("load {}: {}; it could not be moved aside", path.string(), why);
    }
}

LoadOutcome SafeFile::Load(const std::filesystem::path& path, const Accept& accept)
{
    bool existed = false;
    if (TryRead(path, accept, existed)) {
        return LoadOutcome::LOADED;
    }
    const auto backup = BackupPath(path);
    // An accepted backup keeps its own name. If the bad file was moved aside, the next Save()
    // finds nothing at `path` and so does not overwrite this backup.
    if (TryRead(backup, accept, existed)) {
        engine::log::Warning("load {}: using the backup {}", path.string(), backup.filename().string());
        return LoadOutcome::LOADED_BACKUP;
    }
    if (existed) {
        engine::log::Error("load {}: neither the file nor its backup could be read", path.string());
        return LoadOutcome::UNREADABLE;
    }
    return LoadOutcome::MISSING;
}

bool SafeFile::Delete(const std::filesystem::path& path)
{
    const bool removed = layer.Remove(path);
    // Runs even if the first removal failed; a backup left behind would be picked up by the next
    // Load().
    const bool backupRemoved = layer.Remove(BackupPath(path));
    layer.Remove(TemporaryPath(path));
    return removed && backupRemoved;
}

} // namespace platform::storage
