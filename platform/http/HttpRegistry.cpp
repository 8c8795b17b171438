#include "platform/http/HttpRegistry.h"

#include "platform/http/CurlHttpClient.h"

namespace platform::http {

namespace {
std::unique_ptr<HttpClient>& Slot()
{
    static std::unique_ptr<HttpClient> client;
    return client;
}
} // namespace

HttpClient& HttpRegistry::Get()
{
    auto& client = Slot();
    if (!client) {
        client = std::make_unique<CurlHttpClient>();
    }
    return *client;
}

std::unique_ptr<HttpClient> HttpRegistry::Set(std::unique_ptr<HttpClient> client)
{
    auto previous = std::move(Slot());
    Slot() = std::move(client);
    return previous;
}

void HttpRegistry::Poll()
{
    if (auto& client = Slot()) {
        client->Poll();
    }
}

} // namespace platform::http
