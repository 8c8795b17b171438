/*
 * Gives a kit its folder and stores JSON state there through SafeFile. SaveJson turns the value
 * into text and reports trouble in the log; LoadJson parses inside the check it hands to SafeFile,
 * so the bytes accepted and the value returned come from the same read.
 */
#include "platform/kit/KitFiles.h"

#include <stdexcept>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "platform/storage/SafeFile.h"

namespace platform::kit {

std::filesystem::path KitFiles::Folder(const std::string& kit)
{
    // The name becomes a path component, so separators, dots and capitals are refused: "ads_1"
    // passes, "a/b" throws before a folder is made.
    bool plain = !kit.empty() && kit.size() <= 32;
    for (char c : kit) {
        plain = plain && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-');
    }
    if (!plain) {
        throw std::invalid_argument("not a kit folder name: " + kit);
    }
    std::filesystem::path folder = std::filesystem::path(engine::Application::PersistentDataPath()) / "kits" / kit;
    std::error_code ec;
    // With the error_code form a failure doesn't throw; it is logged and the path is still
    // returned.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        engine::log::Error("Can't create the kit folder {}: {}", folder.string(), ec.message());
    }
    return folder;
}

bool KitFiles::SaveJson(const std::filesystem::path& file, const nlohmann::json& value, bool ownerOnly)
{
    std::string text = value.dump(1);
    storage::SafeFile safe;
    const storage::SaveResult result = safe.Save(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    const bool saved = result.saved;
    if (!saved) {
        engine::log::Error("save {}: {}", file.string(), result.problem);
    } else if (!result.problem.empty()) {
        // A save can succeed and still report a problem; that is a warning and the result stays
        // true.
        engine::log::Warning("save {}: {}", file.string(), result.problem);
    }
    if (saved && ownerOnly) {
        namespace fs = std::filesystem;
        for (const fs::path& p : {file, storage::SafeFile::BackupPath(file)}) {
            std::error_code ec;
            // There may be no backup to restrict.
            if (fs::exists(p, ec)) {
                fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
            }
        }
    }
    return saved;
}

std::optional<nlohmann::json> KitFiles::LoadJson(const std::filesystem::path& file, size_t maxBytes)
{
    std::optional<nlohmann::json> result;
    storage::SafeFile safe;
    safe.Load(file, [&](std::span<const uint8_t> bytes) -> std::string {
        // Checked before parsing, so oversized text is never parsed; exactly `maxBytes` passes.
        if (bytes.size() > maxBytes) {
            return "larger than " + std::to_string(maxBytes) + " bytes";
        }
        try {
            result = nlohmann::json::parse(bytes.begin(), bytes.end());
        } catch (const nlohmann::json::parse_error& e) {
            // Refused bytes must leave no value behind for the caller.
            result.reset();
            return "not JSON at byte " + std::to_string(e.byte);
        }
        return "";
    });
    return result;
}

} // namespace platform::kit
