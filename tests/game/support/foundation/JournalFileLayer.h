#pragma once
// The real file system, writing what the game does with its files to a journal: "read NAME" for
// every read and "save NAME" for every save that lands (the rename over the file), NAME being the
// file name without its folder.

#include <string>
#include <vector>

#include "platform/storage/FileLayer.h"

namespace fixtures {

class JournalFileLayer final : public platform::storage::FileLayer {
public:
    // Where the lines go; null: the layer's own list.
    std::vector<std::string>* journal = nullptr;
    std::vector<std::string> lines;

    // Saves of one file so far.
    int Saves(const std::string& name) const;

    bool Exists(const std::filesystem::path& path) override;
    std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& path) override;
    bool Write(const std::filesystem::path& path, std::span<const uint8_t> bytes) override;
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool Remove(const std::filesystem::path& path) override;
    bool SyncFolder(const std::filesystem::path& folder) override;

private:
    void Note(std::string line);
};

} // namespace fixtures
