#pragma once
// The credits scene ("Credits"), built in code: a picture of four cards (the game's name, the
// engine, the fonts, thanks) over a meadow, toured by the camera, with sparkles, a bird crossing,
// a welcome burst of confetti, twinkling showers and the curtain.

namespace engine {
class Scene;
}

// Responsibility: builds the credits scene and registers it by name.
class CreditsScene {
public:
    static constexpr const char* NAME = "Credits";

    static void Register();
    static void Build(engine::Scene& scene);
};
