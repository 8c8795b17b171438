#pragma once
// Test support: clicks a UI button by its object path, the way a player does: a press and a release
// at the centre of its rectangle through the engine's input injection, one frame each. A world object
// (a sprite or label under the camera, such as a map pop-up's claim button) is tapped at its position.

#include <string_view>

namespace engine {
class Engine;
}

namespace gametest {

class ButtonClicker {
public:
    // False when no active object has that path; otherwise two frames run.
    static bool Click(engine::Engine& engine, std::string_view path);
};

} // namespace gametest
