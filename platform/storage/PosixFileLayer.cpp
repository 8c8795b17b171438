/*
 * Carries out whole-file operations with POSIX calls and reports their failures through return
 * values. Reading, writing and folder syncing each open and close their own descriptor, so no open
 * file is shared between calls.
 */
#include "platform/storage/PosixFileLayer.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::storage {

namespace {

// Whole files above this are not ours; refuse rather than allocate what a stray file claims.
constexpr off_t MAX_FILE_BYTES = 64 << 20;

} // namespace

PosixFileLayer& PosixFileLayer::Instance()
{
    static PosixFileLayer layer;
    return layer;
}

// Only regular files count, with symbolic links followed; a folder at the path gives false.
bool PosixFileLayer::Exists(const std::filesystem::path& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::vector<uint8_t>> PosixFileLayer::Read(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat st;
    // Checks the open descriptor, not the path, so the file measured is the one read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > MAX_FILE_BYTES) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // The file may grow after the size check, so the limit is applied again to what was read.
        // Testing n < 0 first keeps a negative count out of the cast.
        if (n < 0 || bytes.size() + static_cast<size_t>(n) > static_cast<size_t>(MAX_FILE_BYTES)) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

bool PosixFileLayer::Write(const std::filesystem::path& path, std::span<const uint8_t> bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    size_t done = 0;
    // write() may take fewer bytes than asked: if 4 of 10 go through, the next turn sends 6 from
    // offset 4.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    // Closing comes first in the condition, so the descriptor is released even when the sync
    // failed.
    return ::close(fd) == 0 && synced;
}

bool PosixFileLayer::Rename(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool PosixFileLayer::Remove(const std::filesystem::path& path)
{
    // A file already gone counts as removed.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool PosixFileLayer::SyncFolder(const std::filesystem::path& folder)
{
    // The parent path of a bare file name is empty, which here means the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace platform::storage
