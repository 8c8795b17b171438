#pragma once
// Resources finds authored content by resource name, and holds the named template factories.
//
// A resource name is a path below the resources folder, with '/' separators and without extension:
// "Levels/level12", "Stats/levels_difficulty", "Missions/missions". Its file is the first that
// exists of <root>/<name> followed by ".bytes", ".txt", ".json", ".csv", ".xml" (so "Levels/level12"
// is resources/Levels/level12.bytes and "Missions/missions" is resources/Missions/missions.json).
// Text and raw bytes are the same file read two ways. Content registered in memory (tests, generated
// resources) wins over files. The root is the source tree's resources/ folder unless set (--resources).
// Names with "..", a leading '/', '\\' or empty parts are refused: they could leave the folder.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// A resource that is missing or unreadable; the message names it.
class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Resources {
public:
    // Builds a fresh object tree (with GameObject::Create) and returns its root.
    using TemplateFactory = std::function<GameObject*()>;

    static constexpr size_t MAX_RESOURCE_BYTES = 64u * 1024u * 1024u;

    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path Root();

    // Throw ResourceError naming the resource when it is missing.
    static std::string LoadText(std::string_view name);
    static std::vector<uint8_t> LoadBytes(std::string_view name);
    // Empty when missing (no log line; the caller decides).
    static std::optional<std::string> TryLoadText(std::string_view name);
    static bool Exists(std::string_view name);
    // The file the name maps to, or an empty path (also for in-memory resources).
    static std::filesystem::path FileFor(std::string_view name);
    static bool IsValidName(std::string_view name);

    static void RegisterText(std::string_view name, std::string content);
    static void RegisterBytes(std::string_view name, std::vector<uint8_t> content);
    static void Unregister(std::string_view name);
    // Forgets all in-memory content (not the templates).
    static void ClearRegistered();

    // Registering a name again replaces its factory.
    static void RegisterTemplate(std::string_view name, TemplateFactory factory);
    static bool HasTemplate(std::string_view name);
    static const TemplateFactory* FindTemplate(std::string_view name);
    static void UnregisterTemplate(std::string_view name);
};

// Builds a template's object tree. Nothing in it wakes until the whole tree exists and is placed;
// then it activates (if the root and the parent are active). With `parent` the root becomes its
// last child, keeping the template's local placement; with `position` the root is moved there (world
// coordinates). An unknown template name is logged and gives null.
GameObject* Instantiate(std::string_view templateName, GameObject* parent = nullptr);
GameObject* Instantiate(std::string_view templateName, Vec3 position, GameObject* parent = nullptr);
GameObject* Instantiate(const Resources::TemplateFactory& factory, GameObject* parent = nullptr);
GameObject* Instantiate(const Resources::TemplateFactory& factory, Vec3 position, GameObject* parent = nullptr);

} // namespace engine
