#pragma once
// LevelScene: the level scene ("CoreGame") built in code: the board's part of the scene (camera,
// sound manager, board and its views) with the level controller, both layouts of the HUD, the
// safe-area covers, the skip button, the level's windows, the dimmer and the curtain.

#include <optional>

#include "game/foundation/LevelDefinition.h"

namespace engine {
class Scene;
}

class GameController;

// Responsibility: builds the level scene and registers it by name.
class LevelScene {
public:
    static constexpr const char* NAME = "CoreGame";

    static void Register();
    static void Build(engine::Scene& scene);
    // The controller of the scene built last, while it exists.
    static GameController* Controller();
};
