#pragma once
// The real file system, except that the "machine" stops at a chosen step: that write keeps only half
// of its bytes and nothing after it happens until Restart.

#include "platform/storage/FileLayer.h"

namespace fixtures {

class StoppingFileLayer final : public platform::storage::FileLayer {
public:
    // Counted over Write, Rename, Remove and SyncFolder; -1: never stop.
    int stopAt = -1;
    int steps = 0;
    bool stopped = false;

    void Restart()
    {
        stopAt = -1;
        steps = 0;
        stopped = false;
    }

    bool Exists(const std::filesystem::path& path) override;
    std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& path) override;
    bool Write(const std::filesystem::path& path, std::span<const uint8_t> bytes) override;
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool Remove(const std::filesystem::path& path) override;
    bool SyncFolder(const std::filesystem::path& folder) override;

private:
    // True when the step may run.
    bool Step();
};

} // namespace fixtures
