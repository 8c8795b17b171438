#pragma once
// The real HTTP client, over libcurl's multi interface: transfers run inside Poll, which the
// engine's input phase calls every frame, so nothing blocks a frame and no thread is started.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/http/HttpClient.h"

namespace platform::http {

// Responsibility: fetches http and https addresses with verified TLS, bounded time and size.
class CurlHttpClient : public HttpClient {
public:
    struct Options {
        long connectTimeoutMs = 10000;
        long totalTimeoutMs = 30000;
        // Bodies above this size are refused as a network error.
        size_t maxBodyBytes = 64 * 1024;
        // Redirects are followed only to http and https, at most this many.
        long maxRedirects = 3;
    };

    CurlHttpClient();
    explicit CurlHttpClient(Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestHandle Get(const std::string& url, HttpCallback callback) override;
    void Poll() override;
    size_t PendingCount() const override;

    // One request in flight (internal; public for libcurl's write callback).
    struct Transfer;

private:

    Options options;
    void* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> running;
    // Refused before any transfer started; answered at the next Poll, never inside Get.
    std::vector<std::unique_ptr<Transfer>> refused;

    void Finish(Transfer& transfer, int code, HttpReply& reply) const;
};

} // namespace platform::http
