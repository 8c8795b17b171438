/*
 * Turns a resource name into content and a template name into an object tree, both through one
 * process-wide state. A load checks the name, looks in the registered memory and only then tries
 * the files below the root, reading from disk anew each time. Instantiate looks up or takes a
 * factory, runs it while activation is held, then places the tree. No lock guards the state.
 */
#include "engine/core/Resources.h"

#include <fstream>
#include <map>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#ifndef GAME_SOURCE_DIR
// Without a definition from the build, the default root is resources/ below the working directory.
#define GAME_SOURCE_DIR "."
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

// The order is the priority: with both a .txt and a .json of the same name, FileFor returns the
// .txt.
constexpr const char* EXTENSIONS[] = {".bytes", ".txt", ".json", ".csv", ".xml"};

// std::less<> lets the maps be searched with a string_view without building a string. An empty
// root means SetRoot was not called, which differs from a root set to an empty path.
struct ResourceState {
    std::optional<fs::path> root;
    std::map<std::string, std::string, std::less<>> memory;
    std::map<std::string, Resources::TemplateFactory, std::less<>> templates;
};

// Built on the first call, so code running during static initialisation already finds it
// constructed.
ResourceState& State()
{
    static ResourceState state;
    return state;
}

void RequireValidName(std::string_view name)
{
    if (!Resources::IsValidName(name)) {
        throw ResourceError(fmt::format("invalid resource name '{}'", name));
    }
}

// Empty only when the size can't be read, as for a missing file. A file that exists but is over
// the limit or won't open throws, so it is not mistaken for a missing one.
std::optional<std::string> ReadFile(const fs::path& path, std::string_view name)
{
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) {
        return std::nullopt;
    }
    if (size > Resources::MAX_RESOURCE_BYTES) {
        throw ResourceError(fmt::format("resource '{}' is too large ({} bytes in {})", name, size, path.string()));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ResourceError(fmt::format("resource '{}' cannot be read ({})", name, path.string()));
    }
    std::string content(static_cast<size_t>(size), '\0');
    in.read(content.data(), static_cast<std::streamsize>(size));
    // Cuts the string to what was really read; a file that shrank after the size check would
    // otherwise end in zero bytes.
    content.resize(static_cast<size_t>(in.gcount()));
    return content;
}

std::optional<std::string> Find(std::string_view name)
{
    RequireValidName(name);
    ResourceState& s = State();
    if (auto it = s.memory.find(name); it != s.memory.end()) {
        // Returns a copy, so the caller's text survives a later Unregister or replacement.
        return it->second;
    }
    fs::path file = Resources::FileFor(name);
    if (file.empty()) {
        return std::nullopt;
    }
    return ReadFile(file, name);
}

} // namespace

void Resources::SetRoot(const fs::path& root) { State().root = root; }

// SetRoot wins over the configured folder, which wins over the source tree. Worked out on each
// call, so a new root counts from the next lookup.
fs::path Resources::Root()
{
    ResourceState& s = State();
    if (s.root) {
        return *s.root;
    }
    const std::string& configured = Application::Settings().resourcesDir;
    return configured.empty() ? fs::path(GAME_SOURCE_DIR) / "resources" : fs::path(configured);
}

bool Resources::IsValidName(std::string_view name)
{
    // A colon could name a drive on Windows, and a zero byte would end the path early in system
    // calls.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find(':') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    // The <= lets a trailing slash be caught: in "Levels/" the start moves to 7, the size of the
    // name, and the empty last part is refused.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string_view part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

fs::path Resources::FileFor(std::string_view name)
{
    if (!IsValidName(name)) {
        return {};
    }
    fs::path base = Root() / fs::path(std::string(name));
    std::error_code ec;
    for (const char* ext : EXTENSIONS) {
        fs::path candidate = base;
        // Appends to the name as it is. replace_extension would cut a name with a dot, turning
        // "map1.5" into "map1.bytes" instead of "map1.5.bytes".
        candidate += ext;
        // The error_code overload gives false for a path that can't be examined, where the other
        // would throw, so the loop goes on to the next extension.
        if (fs::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    return {};
}

std::string Resources::LoadText(std::string_view name)
{
    std::optional<std::string> content = Find(name);
    if (!content) {
        throw ResourceError(fmt::format("resource '{}' not found (no {}/{}.bytes, .txt, .json, .csv or .xml)", name,
                                        Root().string(), name));
    }
    return std::move(*content);
}

std::vector<uint8_t> Resources::LoadBytes(std::string_view name)
{
    std::string text = LoadText(name);
    return {text.begin(), text.end()};
}

// An invalid name counts as missing here, while LoadText throws for it. A file that is too large
// or can't be opened still throws ResourceError.
std::optional<std::string> Resources::TryLoadText(std::string_view name)
{
    if (!IsValidName(name)) {
        return std::nullopt;
    }
    return Find(name);
}

bool Resources::Exists(std::string_view name)
{
    if (!IsValidName(name)) {
        return false;
    }
    return State().memory.contains(name) || !FileFor(name).empty();
}

void Resources::RegisterText(std::string_view name, std::string content)
{
    RequireValidName(name);
    State().memory[std::string(name)] = std::move(content);
}

void Resources::RegisterBytes(std::string_view name, std::vector<uint8_t> content)
{
    RegisterText(name, std::string(content.begin(), content.end()));
}

void Resources::Unregister(std::string_view name)
{
    auto& memory = State().memory;
    if (auto it = memory.find(name); it != memory.end()) {
        memory.erase(it);
    }
}

void Resources::ClearRegistered() { State().memory.clear(); }

void Resources::RegisterTemplate(std::string_view name, TemplateFactory factory)
{
    State().templates[std::string(name)] = std::move(factory);
}

bool Resources::HasTemplate(std::string_view name) { return FindTemplate(name) != nullptr; }

// An empty factory counts as not found. The pointer leads into the map, so it holds only until
// that template is unregistered; replacing the factory changes what it points to.
const Resources::TemplateFactory* Resources::FindTemplate(std::string_view name)
{
    auto& templates = State().templates;
    auto it = templates.find(name);
    return it != templates.end() && it->second ? &it->second : nullptr;
}

void Resources::UnregisterTemplate(std::string_view name)
{
    auto& templates = State().templates;
    if (auto it = templates.find(name); it != templates.end()) {
        templates.erase(it);
    }
}

namespace {

GameObject* Build(const Resources::TemplateFactory& factory, const Vec3* position, GameObject* parent)
{
    Engine& engine = Engine::Require();
    GameObject* root = nullptr;
    {
        // The inner block sets how long the hold lasts: it ends after parent and position are set,
        // and also on the early return or when the factory throws.
        Engine::ActivationHold hold(engine);
        root = factory ? factory() : nullptr;
        if (root == nullptr) {
            return nullptr;
        }
        if (parent != nullptr) {
            root->SetParent(parent, false);
        }
        if (position != nullptr) {
            // Must follow SetParent: the position is in world coordinates, and attaching
            // afterwards with the local placement kept would shift the root by the parent's
            // transform.
            root->GetTransform().SetPosition(*position);
        }
    }
    return root;
}

GameObject* BuildNamed(std::string_view name, const Vec3* position, GameObject* parent)
{
    const Resources::TemplateFactory* factory = Resources::FindTemplate(name);
    if (factory == nullptr) {
        log::Error("Template '{}' not found", name);
        return nullptr;
    }
    // A copy: the factory may register templates itself.
    Resources::TemplateFactory copy = *factory;
    return Build(copy, position, parent);
}

} // namespace

GameObject* Instantiate(std::string_view templateName, GameObject* parent) { return BuildNamed(templateName, nullptr, parent); }

GameObject* Instantiate(std::string_view templateName, Vec3 position, GameObject* parent)
{
    // The address of the by-value parameter stays valid for the whole call; the overloads without
    // a position pass null, which keeps the template's own placement.
    return BuildNamed(templateName, &position, parent);
}

GameObject* Instantiate(const Resources::TemplateFactory& factory, GameObject* parent)
{
    return Build(factory, nullptr, parent);
}

GameObject* Instantiate(const Resources::TemplateFactory& factory, Vec3 position, GameObject* parent)
{
    return Build(factory, &position, parent);
}

} // namespace engine
