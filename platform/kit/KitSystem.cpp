/*
 * Runs the replies waiting in KitQueue::Main() as each frame begins and drops those still waiting
 * at shutdown; Install() is safe to repeat, since it returns the system already added.
 */
#include "platform/kit/KitSystem.h"

#include <memory>

#include "engine/core/Engine.h"
#include "platform/kit/KitQueue.h"

namespace platform::kit {

KitSystem& KitSystem::Install(engine::Engine& engine)
{
    if (auto* existing = engine.GetSystem<KitSystem>()) {
        return *existing;
    }
    return *static_cast<KitSystem*>(engine.AddSystem(std::make_unique<KitSystem>()));
}

void KitSystem::BeginFrame()
{
    KitQueue::Main().Drain();
}

void KitSystem::Shutdown()
{
    KitQueue::Main().Clear();
}

} // namespace platform::kit
