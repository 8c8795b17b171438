#pragma once
// An HTTP client for tests and scripted runs: replies come from a table of address prefixes.

#include <string>
#include <vector>

#include "platform/http/HttpClient.h"

namespace platform::http {

// Responsibility: answers GETs from scripted replies after a number of polls, recording every
// address asked for.
class ScriptedHttpClient : public HttpClient {
public:
    // Addresses starting with `prefix` get `reply`; the longest matching prefix wins. Others get a
    // network error.
    void Reply(const std::string& prefix, HttpReply reply);
    // Polls (frames) before a reply is delivered; at least 1, so never inside Get.
    void SetLatency(int polls);

    HttpRequestHandle Get(const std::string& url, HttpCallback callback) override;
    void Poll() override;
    size_t PendingCount() const override;

    const std::vector<std::string>& Requests() const { return requests; }

private:
    struct Route {
        std::string prefix;
        HttpReply reply;
    };
    struct Waiting {
        HttpReply reply;
        HttpCallback callback;
        std::shared_ptr<HttpRequestHandle::State> state;
        int pollsLeft = 1;
    };

    std::vector<Route> routes;
    std::vector<Waiting> waiting;
    std::vector<std::string> requests;
    int latency = 1;
};

} // namespace platform::http
