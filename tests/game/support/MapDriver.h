#pragma once
// Test support: drives the map scene the way a player does: scrolls a pin into view and taps it by
// an injected press and release at its world position.

namespace engine {
class Engine;
}

namespace gametest {

class MapDriver {
public:
    // Scrolls the map to the pin, builds what is near the view and taps the pin (two frames more).
    // False when no map runs or it has no such pin.
    static bool TapLevel(engine::Engine& engine, int number);
    // Brings the pin into view and builds what is near it (one frame).
    static bool ShowLevel(engine::Engine& engine, int number);
};

} // namespace gametest
