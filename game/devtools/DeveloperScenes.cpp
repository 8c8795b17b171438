/*
 * Keeps a set of developer scene names beside the engine's scene registry.
 */
#include "game/devtools/DeveloperScenes.h"

#include <set>

namespace {

// Built on first use, so it exists however early Register runs; std::less<> lets Contains search
// by string_view without making a string.
std::set<std::string, std::less<>>& Names()
{
    static std::set<std::string, std::less<>> names;
    return names;
}

} // namespace

void DeveloperScenes::Register(const std::string& name, engine::SceneManager::Builder builder)
{
    Names().insert(name);
    engine::SceneManager::Register(name, std::move(builder));
}

bool DeveloperScenes::Contains(std::string_view name) { return Names().find(name) != Names().end(); }
