#pragma once
// Test support: a scene that shows the scene-flow pieces together: the lives, coins and tokens
// counters, a window with the dimmer and the lives-and-coins strip over a sepia-toned world, and the
// curtain on top.

namespace engine {
class GameObject;
}

class UIOverlay;

namespace gametest {

struct FlowDemoScene {
    engine::GameObject* window = nullptr;
    UIOverlay* overlay = nullptr;

    // Builds the scene in the running engine (call from a scene builder).
    void Build();
};

} // namespace gametest
