#pragma once
// The fault scripts of the stand-ins made by the registries, one per kit name ("backend", "social",
// "store", ...). A run fills them from `--kits FILE`: a JSON object of kit name to script (the form
// in KitScript.h). A stand-in keeps the shared script, so a test may change it while the kit runs.

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/kit/KitScript.h"

namespace platform::kit {

// Responsibility: the named scripts the registries hand to the stand-ins they make.
class KitScripts {
public:
    // The script of one kit, made (with the defaults) on first use.
    static std::shared_ptr<KitScript> For(const std::string& kit);
    // Applies a file's scripts. An unreadable or invalid file, or an invalid member, gets an error
    // line with the file and the place; everything valid applies. False when anything was refused.
    static bool LoadFile(const std::filesystem::path& file);
    // The same for JSON text; `origin` names it in the error lines.
    static bool LoadText(const std::string& text, const std::string& origin);
    // Back to the defaults for every kit (tests).
    static void Reset();
};

} // namespace platform::kit
