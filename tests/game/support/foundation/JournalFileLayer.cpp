/*
 * Passes every call to the process-wide POSIX file layer and notes two kinds of event on the way:
 * attempts to read, and renames that succeed. Exists, Write, Remove and SyncFolder go through
 * without a line.
 */
#include "game/support/foundation/JournalFileLayer.h"

#include <algorithm>

#include "platform/storage/PosixFileLayer.h"

namespace fixtures {

namespace {

platform::storage::PosixFileLayer& Real() { return platform::storage::PosixFileLayer::Instance(); }

} // namespace

void JournalFileLayer::Note(std::string line)
{
    (journal != nullptr ? *journal : lines).push_back(std::move(line));
}

int JournalFileLayer::Saves(const std::string& name) const
{
    // Matches whole lines, so reads of the same file, which share the list, are not counted.
    const std::vector<std::string>& all = journal != nullptr ? *journal : lines;
    return static_cast<int>(std::count(all.begin(), all.end(), "save " + name));
}

bool JournalFileLayer::Exists(const std::filesystem::path& path) { return Real().Exists(path); }

std::optional<std::vector<uint8_t>> JournalFileLayer::Read(const std::filesystem::path& path)
{
    // Noted before the read, so an attempt on an absent file leaves a line too.
    Note("read " + path.filename().string());
    return Real().Read(path);
}

bool JournalFileLayer::Write(const std::filesystem::path& path, std::span<const uint8_t> bytes)
{
    return Real().Write(path, bytes);
}

bool JournalFileLayer::Rename(const std::filesystem::path& from, const std::filesystem::path& to)
{
    bool done = Real().Rename(from, to);
    const std::string name = to.filename().string();
    // A target whose name contains .bak, such as a.dat.bak, is no save; neither is a rename that
    // failed.
    if (done && name.find(".bak") == std::string::npos) {
        Note("save " + name);
    }
    return done;
}

bool JournalFileLayer::Remove(const std::filesystem::path& path) { return Real().Remove(path); }

bool JournalFileLayer::SyncFolder(const std::filesystem::path& folder) { return Real().SyncFolder(folder); }

} // namespace fixtures
