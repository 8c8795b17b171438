/*
 * Forwards the start of each frame to the registry's poll.
 */
#include "platform/http/HttpSystem.h"

#include "platform/http/HttpRegistry.h"

namespace platform::http {

void HttpSystem::BeginFrame() { HttpRegistry::Poll(); }

} // namespace platform::http
