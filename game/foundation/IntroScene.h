#pragma once
// The intro story scene ("Intro"), built in code: five movies side by side on a strip, each a small
// diorama of emoji pictures and shapes with its lines of dialogue in speech bubbles, a frame around
// the movie on screen, the skip buttons of both orientations and the curtain.

#include <vector>

#include "game/foundation/Dialogue.h"

namespace engine {
class Scene;
}

// Responsibility: builds the intro scene and registers it by name.
class IntroScene {
public:
    static constexpr const char* NAME = "Intro";
    static constexpr int MOVIES = 5;
    // Seconds a movie stays after its last line has had its showing time.
    static constexpr float END_PAUSE = 0.5f;

    static void Register();
    static void Build(engine::Scene& scene);

    // The English lines of each movie, in playing order.
    static const std::vector<std::vector<Dialogue>>& Story();
    // How long movie `index` (from 0) plays before the strip may move on: its first line's delay,
    // every line's showing time and extra delay, and the end pause.
    static float MovieTime(int index);
};
