#pragma once
// Where the game finds its HTTP client; tests put a scripted one in its place.

#include <memory>

#include "platform/http/HttpClient.h"

namespace platform::http {

// Responsibility: holds the one HTTP client of the process (libcurl unless replaced).
class HttpRegistry {
public:
    // The current client; the libcurl client is made on first use.
    static HttpClient& Get();
    // Puts a client in place and returns the previous one; null restores the default on next use.
    static std::unique_ptr<HttpClient> Set(std::unique_ptr<HttpClient> client);
    // Delivers finished requests of the current client, if one was made.
    static void Poll();
};

} // namespace platform::http
