#pragma once
// Plugs the outside kits into the frame: the kits' main-thread queue, HTTP polling, the
// notification stand-ins' clock, the window panels of the stand-in store and ads, and the analytics
// journal in the data folder (which the stand-in social network's app events reach too).

namespace engine {
class Engine;
}

namespace platform {

// Responsibility: installs what the kits need of the engine, once per engine.
class KitServices {
public:
    static void Install(engine::Engine& engine);
};

} // namespace platform
