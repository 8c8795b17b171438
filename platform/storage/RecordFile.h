#pragma once
// Saving and loading one record of a schema as a whole file, through SafeFile: the helper every save
// file of the game uses.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/nrbf/Record.h"
#include "platform/storage/SafeFile.h"

namespace platform::storage {

class RecordFile {
public:
    template <class T>
    struct Result {
        LoadOutcome outcome = LoadOutcome::MISSING;
        // Set for LOADED and LOADED_BACKUP.
        std::optional<nrbf::Loaded<T>> loaded;
    };

    template <class T>
    [[nodiscard]] static SaveResult Save(SafeFile& file, const std::filesystem::path& path, const T& record, const nrbf::Schema<T>& schema)
    {
        const std::vector<uint8_t> bytes = nrbf::WriteRecord(record, schema);
        return file.Save(path, bytes);
    }

    template <class T>
    static Result<T> Load(SafeFile& file, const std::filesystem::path& path, const nrbf::Schema<T>& schema,
                          const nrbf::ReadOptions& options = {})
    {
        Result<T> result;
        result.outcome = file.Load(path, [&](std::span<const uint8_t> bytes) -> std::string {
            auto read = nrbf::ReadRecord(bytes, schema, options);
            if (!read) {
                return read.GetError().ToString();
            }
            result.loaded = std::move(*read);
            return {};
        });
        return result;
    }
};

} // namespace platform::storage
