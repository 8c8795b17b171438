#pragma once
// The level scene ("CoreGame") as far as the board goes: camera, sound manager and the board with its
// views, playing a level. The level controller fills in the rest of the scene later.

#include <optional>

#include "game/foundation/LevelDefinition.h"

class BoardBehaviour;

namespace engine {
class Scene;
}

// Responsibility: builds the level scene's board part and registers the scene by name.
class CoreGameScene {
public:
    static constexpr const char* NAME = "CoreGame";

    static void Register();
    static void Build(engine::Scene& scene);

    // The level the next build plays; without one, level 1 of the level resources.
    static void SetLevel(std::optional<LevelDefinition> level);
    // The board of the scene built last, while it exists.
    static BoardBehaviour* Board();
};
