#pragma once
// LevelEditorScene: builds the scene "LevelEditor" in code: the camera over the board, the chip and
// monster palette on the left, layers and level controls on the right, a notice strip at the bottom,
// the view templates, and the controller with every control bound to its handler.

namespace engine {
class Scene;
}

class LevelEditor;

// Responsibility: the level editor scene's objects and their wiring.
class LevelEditorScene {
public:
    LevelEditorScene() = delete;

    // Canvas units of the layout (a landscape screen).
    static constexpr float WIDTH = 1600;
    static constexpr float HEIGHT = 900;

    static void Build(engine::Scene& scene);
    // Fills the controller's template names (cells, layers, pieces, marker).
    static void SetTemplates(LevelEditor& editor);
};
