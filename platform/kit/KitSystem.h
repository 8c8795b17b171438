#pragma once
// The engine system that runs the kits' replies: it drains KitQueue::Main() once per frame in the
// input phase, so a reply is handled before any Start or Update of that frame.

#include "engine/core/EngineSystem.h"

namespace engine {
class Engine;
}

namespace platform::kit {

// Responsibility: delivers the kits' queued callbacks on the main thread, once per frame.
class KitSystem : public engine::EngineSystem {
public:
    // Adds the system to the engine unless it is already there; returns it.
    static KitSystem& Install(engine::Engine& engine);

    int Order() const override { return -1000; }
    void BeginFrame() override;
    // Pending replies are dropped: what they would reach is going away with the engine.
    void Shutdown() override;
};

} // namespace platform::kit
