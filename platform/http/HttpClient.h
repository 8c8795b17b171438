#pragma once
// Plain HTTP GET as the game uses it: the version check and the reward web hook ask for a text and
// learn the answer later, on the main thread.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace platform::http {

// What a GET came back with. A network error means there was no usable answer at all (no
// connection, time-out, a refused redirect, an oversized body); an answer with an error status is
// not a network error and carries its body.
struct HttpReply {
    bool networkError = false;
    long status = 0;
    std::string body;
    std::string error;

    bool IsHttpError() const { return !networkError && (status < 200 || status >= 300); }
    bool IsSuccess() const { return !networkError && status >= 200 && status < 300; }
};

using HttpCallback = std::function<void(const HttpReply&)>;

// Responsibility: lets the asker call off a request; a cancelled request never calls back.
class HttpRequestHandle {
public:
    struct State {
        std::atomic<bool> cancelled{false};
        std::atomic<bool> done{false};
    };

    HttpRequestHandle() = default;
    explicit HttpRequestHandle(std::shared_ptr<State> state) : state(std::move(state)) {}

    void Cancel()
    {
        if (state) {
            state->cancelled = true;
        }
    }
    // True from the request until its callback has run or it was cancelled.
    bool Pending() const { return state && !state->cancelled && !state->done; }
    bool Cancelled() const { return state && state->cancelled; }

private:
    std::shared_ptr<State> state;
};

// Responsibility: the interface of an HTTP client that answers GET requests on the main thread.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    // Starts a GET. The callback runs once, on the main thread in a later frame's input phase (never
    // inside this call), unless the request is cancelled first.
    virtual HttpRequestHandle Get(const std::string& url, HttpCallback callback) = 0;

    // Delivers finished requests; the engine's input phase calls it every frame.
    virtual void Poll() = 0;

    // Requests started and not yet delivered or cancelled.
    virtual size_t PendingCount() const = 0;
};

} // namespace platform::http
