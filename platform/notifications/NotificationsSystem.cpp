/*
 * Passes the engine's BeginFrame() on to NotificationsRegistry::Tick(), which does the work.
 */
#include "platform/notifications/NotificationsSystem.h"

#include "platform/notifications/NotificationsRegistry.h"

namespace platform::notifications {

void NotificationsSystem::BeginFrame() { NotificationsRegistry::Tick(); }

} // namespace platform::notifications
