#pragma once
// Test support: clicks a UI button by its object path, the way a player does: a press and a release
// at the centre of its rectangle through the engine's input injection, one frame each.

#include <string_view>

namespace engine {
class Engine;
}

namespace gametest {

class ButtonClicker {
public:
    // False when no active object has that path or it has no rectangle; otherwise two frames run.
    static bool Click(engine::Engine& engine, std::string_view path);
};

} // namespace gametest
