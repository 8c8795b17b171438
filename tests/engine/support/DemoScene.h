#pragma once
// A small scene that shows what the presentation layer does: world sprites, emoji pictures on a board
// of tiles, a looping clip on a star, particles, and a UI canvas with a rich-text HUD and a button.

#include "engine/core/GameObject.h"

namespace enginetest {

struct DemoScene {
    engine::GameObject* camera = nullptr;
    engine::GameObject* star = nullptr;
    engine::GameObject* button = nullptr;
    engine::GameObject* hud = nullptr;
    int clicks = 0;

    // Builds the scene in the running engine (screen 360 x 640).
    void Build();
};

} // namespace enginetest
