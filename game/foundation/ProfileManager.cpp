#include "game/foundation/ProfileManager.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "game/foundation/EngineAccess.h"
#include "game/foundation/ProfileStream.h"

namespace fs = std::filesystem;

namespace {

std::optional<std::vector<uint8_t>> ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

// Temporary file in the same folder, flushed to disk, the old file kept as ".bak", then renamed.
bool WriteWhole(const fs::path& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    fs::path temporary = path;
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        error = "cannot create " + temporary.string();
        return false;
    }
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) {
            ::close(fd);
            ::unlink(temporary.c_str());
            error = "cannot write " + temporary.string();
            return false;
        }
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(temporary.c_str());
        error = "cannot flush " + temporary.string();
        return false;
    }
    std::error_code ec;
    if (fs::exists(path, ec)) {
        fs::path backup = path;
        backup += ".bak";
        fs::copy_file(path, backup, fs::copy_options::overwrite_existing, ec);
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        ::unlink(temporary.c_str());
        error = "cannot replace " + path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

void MoveAside(const fs::path& path)
{
    fs::path aside = path;
    aside += ".corrupt-" + std::to_string(std::time(nullptr));
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec)
        engine::log::Error("ProfileManager: cannot move {} aside: {}", path.string(), ec.message());
    else
        engine::log::Warning("ProfileManager: the unreadable file is kept as {}", aside.string());
}

// The profile in a file, or none with the reason.
std::optional<Profile> ReadProfile(const fs::path& path, std::string& error)
{
    std::optional<std::vector<uint8_t>> bytes = ReadAll(path);
    if (!bytes) {
        error = "cannot be opened";
        return std::nullopt;
    }
    return ProfileStream::Read(*bytes, error);
}

} // namespace

ProfileManager& ProfileManager::instance()
{
    static ProfileManager manager;
    return manager;
}

fs::path ProfileManager::SavePath()
{
    return EngineAccess::DataFolder() / "profile1.dat";
}

bool ProfileManager::Load()
{
    const fs::path path = SavePath();
    fs::path backup = path;
    backup += ".bak";
    std::error_code ec;
    const bool hasFile = fs::exists(path, ec);
    const bool hasBackup = fs::exists(backup, ec);
    if (!hasFile && !hasBackup) {
        profile = Profile();
        Save();
        return true;
    }
    std::string error;
    if (hasFile) {
        if (std::optional<Profile> read = ReadProfile(path, error)) {
            profile = std::move(*read);
            profile.CheckNewFields();
            return false;
        }
        engine::log::Error("ProfileManager: {} cannot be read: {}", path.string(), error);
        MoveAside(path);
    }
    if (hasBackup) {
        if (std::optional<Profile> read = ReadProfile(backup, error)) {
            engine::log::Warning("ProfileManager: the profile was read from the backup {}", backup.string());
            profile = std::move(*read);
            profile.CheckNewFields();
            return false;
        }
        engine::log::Error("ProfileManager: the backup {} cannot be read either: {}", backup.string(), error);
        MoveAside(backup);
    }
    engine::log::Error("ProfileManager: no readable profile; recovering with a new profile, so this run starts "
                       "as a first run");
    profile = Profile();
    Save();
    return true;
}

bool ProfileManager::Save()
{
    std::string error;
    if (!WriteWhole(SavePath(), ProfileStream::Write(profile), error)) {
        engine::log::Error("ProfileManager: the profile was not saved: {}", error);
        return false;
    }
    return true;
}

void ProfileManager::ClearProfile()
{
    profile = Profile();
}
