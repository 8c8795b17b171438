#pragma once
// TitleScreenScene: builds the title screen ("TitleScreen") in code: a sky with the sun and clouds
// over a meadow, the game's name with animals peeking over it and a big green Play button, in a
// portrait and a landscape set; the Login and Like buttons, the lockers, the dimmer with its strip,
// the push-present pop-up and the curtain.

namespace engine {
class Scene;
}

// Responsibility: registers and builds the title scene.
class TitleScreenScene {
public:
    static constexpr const char* NAME = "TitleScreen";
    static constexpr const char* GAME_NAME = "Animal Match";

    static void Register();
    static void Build(engine::Scene& scene);
    // The title's pictures, in the art catalogue (once).
    static void RegisterArt();
};
