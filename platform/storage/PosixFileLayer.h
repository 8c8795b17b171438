#pragma once
// The real file system through POSIX calls (fsync on the file and on its folder).

#include "platform/storage/FileLayer.h"

namespace platform::storage {

class PosixFileLayer final : public FileLayer {
public:
    static PosixFileLayer& Instance();

    bool Exists(const std::filesystem::path& path) override;
    std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& path) override;
    bool Write(const std::filesystem::path& path, std::span<const uint8_t> bytes) override;
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool Remove(const std::filesystem::path& path) override;
    bool SyncFolder(const std::filesystem::path& folder) override;
};

} // namespace platform::storage
