/*
 * Turns resource names into files on disk and reads them whole, and passes on the engine's data
 * folder and frame time. Both readers go through the same lookup and yield none when no file
 * matches.
 */
#include "game/foundation/EngineAccess.h"

#include <fstream>
#include <iterator>

#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace {

std::filesystem::path ResourceFolder()
{
    const std::string& configured = engine::Application::Settings().resourcesDir;
    if (!configured.empty())
        return configured;
    return std::filesystem::path(GAME_SOURCE_DIR) / "resources";
}

// Resources are stored under their name with one of these extensions.
std::optional<std::filesystem::path> FindResource(std::string_view name)
{
    // The order decides between files sharing a name: .bytes wins over .txt. The empty entry comes
    // last and accepts a name that already carries its extension.
    static const char* const extensions[] = {".bytes", ".txt", ".json", ""};
    for (const char* extension : extensions) {
        std::filesystem::path path = ResourceFolder() / (std::string(name) + extension);
        // The error_code overload does not throw, so a path that cannot be examined counts as no
        // match.
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error))
            return path;
    }
    return std::nullopt;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path)
{
    // Binary mode prevents newline translation, which ReadBytes depends on for exact content.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return content;
}

} // namespace

std::optional<std::string> EngineAccess::ReadText(std::string_view name)
{
    auto path = FindResource(name);
    if (!path)
        return std::nullopt;
    return ReadFile(*path);
}

std::optional<std::vector<uint8_t>> EngineAccess::ReadBytes(std::string_view name)
{
    auto text = ReadText(name);
    if (!text)
        return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

std::filesystem::path EngineAccess::DataFolder()
{
    return engine::Application::PersistentDataPath();
}

float EngineAccess::FrameDeltaTime()
{
    return engine::Time::DeltaTime();
}
