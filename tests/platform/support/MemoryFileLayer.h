#pragma once
// An in-memory file layer that can refuse one operation or "lose power" during one: the interrupted
// write keeps only part of its bytes and nothing after it happens, until Restart.

#include <map>
#include <string>

#include "platform/storage/FileLayer.h"

namespace test::storage {

class MemoryFileLayer final : public platform::storage::FileLayer {
public:
    std::map<std::string, std::vector<uint8_t>> files;
    // Counted over Write, Rename, Remove and SyncFolder.
    int steps = 0;
    int failAt = -1;
    int crashAt = -1;
    bool down = false;
    // Every folder flush fails (a file system that cannot make a rename durable).
    bool refuseFolderFlush = false;

    void Restart()
    {
        down = false;
        failAt = -1;
        crashAt = -1;
    }

    bool Exists(const std::filesystem::path& path) override { return !down && files.count(path.string()) != 0; }

    std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& path) override
    {
        const auto it = files.find(path.string());
        if (down || it == files.end()) {
            return std::nullopt;
        }
        return it->second;
    }

    bool Write(const std::filesystem::path& path, std::span<const uint8_t> bytes) override
    {
        switch (Step()) {
        case Outcome::FAIL:
            return false;
        case Outcome::CRASH:
            files[path.string()].assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
            return false;
        case Outcome::DO:
            files[path.string()].assign(bytes.begin(), bytes.end());
            return true;
        }
        return false;
    }

    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        if (Step() != Outcome::DO) {
            return false;
        }
        const auto it = files.find(from.string());
        if (it == files.end()) {
            return false;
        }
        auto bytes = std::move(it->second);
        files.erase(it);
        files[to.string()] = std::move(bytes);
        return true;
    }

    bool Remove(const std::filesystem::path& path) override
    {
        if (Step() != Outcome::DO) {
            return false;
        }
        files.erase(path.string());
        return true;
    }

    bool SyncFolder(const std::filesystem::path&) override { return Step() == Outcome::DO && !refuseFolderFlush; }

private:
    enum class Outcome { DO, FAIL, CRASH };

    Outcome Step()
    {
        const int step = steps++;
        if (down) {
            return Outcome::FAIL;
        }
        if (step == crashAt) {
            down = true;
            return Outcome::CRASH;
        }
        return step == failAt ? Outcome::FAIL : Outcome::DO;
    }
};

} // namespace test::storage
