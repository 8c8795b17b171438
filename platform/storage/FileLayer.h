#pragma once
// The few file operations a whole-file save needs, behind an interface so that tests can make any of
// them fail or stop the "machine" in the middle of a write.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace platform::storage {

class FileLayer {
public:
    virtual ~FileLayer() = default;

    virtual bool Exists(const std::filesystem::path& path) = 0;
    // The whole file, or nothing when it cannot be read.
    virtual std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& path) = 0;
    // Creates or truncates the file, writes all bytes and flushes them to the device.
    virtual bool Write(const std::filesystem::path& path, std::span<const uint8_t> bytes) = 0;
    // Replaces `to` atomically.
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual bool Remove(const std::filesystem::path& path) = 0;
    // Flushes the folder's entries, so that a rename survives a power cut.
    virtual bool SyncFolder(const std::filesystem::path& folder) = 0;
};

} // namespace platform::storage
