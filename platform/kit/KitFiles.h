#pragma once
// Where a kit keeps what the device remembers of it (a sign-in, a ledger, a schedule): the folder
// `<data>/kits/<kit>/`, and JSON files there saved and loaded through SafeFile (a damaged file falls
// back to its backup, else the caller's defaults).

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform::kit {

// Responsibility: a kit's device-side folder and its JSON state files.
class KitFiles {
public:
    // `<data>/kits/<kit>`, created when missing. `kit` must be a plain name ([a-z0-9_-]).
    static std::filesystem::path Folder(const std::string& kit);
    // The whole file replaced safely; false (with a log line) when it could not be written. With
    // `ownerOnly` the file and its backup are readable by this user alone (sign-in tokens).
    static bool SaveJson(const std::filesystem::path& file, const nlohmann::json& value, bool ownerOnly = false);
    // The file's JSON, else its backup's; nothing when neither is readable (a log line says why when a
    // file existed). Files over `maxBytes` are refused as damaged.
    static std::optional<nlohmann::json> LoadJson(const std::filesystem::path& file, size_t maxBytes = 4u << 20);
};

} // namespace platform::kit
