/*
 * Forwards the registry's static calls to one process-wide slot, whose factory builds the libcurl
 * client.
 */
#include "platform/http/HttpRegistry.h"

#include "platform/http/CurlHttpClient.h"
#include "platform/kit/KitSlot.h"

namespace platform::http {

namespace {
kit::KitSlot<HttpClient>& Slot()
{
    static kit::KitSlot<HttpClient> slot([] { return std::make_unique<CurlHttpClient>(); });
    return slot;
}
} // namespace

HttpClient& HttpRegistry::Get() { return Slot().Get(); }

std::unique_ptr<HttpClient> HttpRegistry::Set(std::unique_ptr<HttpClient> client) { return Slot().Set(std::move(client)); }

void HttpRegistry::Poll()
{
    // Get would make the default client, so an unused slot is left alone instead of being filled
    // just to poll it.
    if (Slot().Made()) {
        Slot().Get().Poll();
    }
}

} // namespace platform::http
