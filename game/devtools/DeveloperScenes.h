#pragma once
// DeveloperScenes: the scenes of the developer tools. They are registered like any scene, but the
// command line may start one only on the editor platform, and then through the start-up, so that the
// cross-scene object and the active level exist when it opens.

#include <string>
#include <string_view>

#include "engine/core/SceneManager.h"

// Responsibility: registers the developer scenes and tells them apart from the game's own.
class DeveloperScenes {
public:
    DeveloperScenes() = delete;

    static void Register(const std::string& name, engine::SceneManager::Builder builder);
    static bool Contains(std::string_view name);
};
