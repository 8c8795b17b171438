#pragma once
// The level scene ("CoreGame") as far as the board goes: camera, sound manager and the board with its
// views, playing a level. The level controller fills in the rest of the scene later.

#include <optional>

#include "game/foundation/LevelDefinition.h"

class BoardBehaviour;
class IGameController;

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
    // The level set for the next build, if any.
    static const std::optional<LevelDefinition>& PendingLevel();
    // An open board of random pieces with a creator on every top cell, for when no level can be read.
    static LevelDefinition OpenBoard(int dim);
    // The board's object with its views, reporting to `host`; nothing loaded yet.
    static BoardBehaviour* BuildBoard(IGameController* host);
};
