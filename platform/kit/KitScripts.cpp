/*
 * Keeps one shared KitScript per kit name for the whole process and fills them from JSON. LoadFile
 * reads the text, LoadText parses it and passes each top-level member to that kit's Apply. For
 * makes a script on first request, so a kit may ask for its script before or after loading and
 * gets the same object. The table's mutex guards the map; each script locks its own contents.
 */
#include "platform/kit/KitScripts.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/core/Log.h"

namespace platform::kit {

namespace {

struct Table {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<KitScript>> scripts;
};

Table& Scripts()
{
    static Table table;
    return table;
}

// Larger files are refused: a script is a handful of lines.
constexpr std::streamoff MAX_FILE = 1 << 20;

} // namespace

std::shared_ptr<KitScript> KitScripts::For(const std::string& kit)
{
    Table& t = Scripts();
    std::lock_guard lock(t.mutex);
    // A new name gets a null pointer here, filled just below.
    auto& slot = t.scripts[kit];
    if (!slot) {
        slot = std::make_shared<KitScript>();
    }
    return slot;
}

bool KitScripts::LoadFile(const std::filesystem::path& file)
{
    // Opened at the end so that tellg gives the size; seekg then returns to the start for reading.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        engine::log::Error("Kit script {}: can't be read", file.string());
        return false;
    }
    std::streamoff size = in.tellg();
    if (size > MAX_FILE) {
        engine::log::Error("Kit script {}: larger than {} bytes", file.string(), MAX_FILE);
        return false;
    }
    in.seekg(0);
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), file.string());
}

bool KitScripts::LoadText(const std::string& text, const std::string& origin)
{
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        engine::log::Error("Kit script {}: not JSON at byte {}", origin, e.byte);
        return false;
    }
    if (!document.is_object()) {
        engine::log::Error("Kit script {}: the top level is not an object of kit names", origin);
        return false;
    }
    // Turns false on any reported error, but what was understood stays applied.
    bool clean = true;
    for (const auto& [kit, script] : document.items()) {
        std::vector<std::string> errors;
        For(kit)->Apply(script, errors);
        for (const std::string& error : errors) {
            engine::log::Error("Kit script {}: {}.{}", origin, kit, error);
            clean = false;
        }
    }
    return clean;
}

void KitScripts::Reset()
{
    Table& t = Scripts();
    std::lock_guard lock(t.mutex);
    // Scripts are reset in place, not removed, so kits already holding the pointer see the
    // defaults too.
    for (auto& [name, script] : t.scripts) {
        *script = KitScript();
    }
}

} // namespace platform::kit
