/*
 * Answers GETs without a network. Get picks the reply at once and queues a copy with the current
 * latency; Poll counts the queue down and runs the callbacks that fall due. Later calls to Reply
 * or SetLatency therefore don't change requests already waiting.
 */
#include "platform/http/ScriptedHttpClient.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace platform::http {

void ScriptedHttpClient::Reply(const std::string& prefix, HttpReply reply)
{
    // Replacing an equal prefix keeps prefixes unique, so two routes matching one address never
    // tie in length.
    for (auto& r : routes) {
        if (r.prefix == prefix) {
            r.reply = std::move(reply);
            return;
        }
    }
    routes.push_back({prefix, std::move(reply)});
}

void ScriptedHttpClient::SetLatency(int polls) { latency = std::max(1, polls); }

HttpRequestHandle ScriptedHttpClient::Get(const std::string& url, HttpCallback callback)
{
    requests.push_back(url);
    const Route* best = nullptr;
    for (const auto& r : routes) {
        if (url.starts_with(r.prefix) && (best == nullptr || r.prefix.size() > best->prefix.size())) {
            best = &r;
        }
    }
    Waiting w;
    if (best != nullptr) {
        w.reply = best->reply;
    } else {
        w.reply.networkError = true;
        w.reply.error = "no scripted reply for this address";
    }
    w.callback = std::move(callback);
    w.state = std::make_shared<HttpRequestHandle::State>();
    w.pollsLeft = latency;
    HttpRequestHandle handle(w.state);
    waiting.push_back(std::move(w));
    return handle;
}

void ScriptedHttpClient::Poll()
{
    // Due requests leave the queue before any callback runs, since a callback may call Get, which
    // appends to `waiting`.
    std::vector<Waiting> due;
    std::erase_if(waiting, [&](Waiting& w) {
        if (w.state->cancelled) {
            return true;
        }
        // With latency 2 the first poll leaves 1 and waits; the second reaches 0 and delivers.
        if (--w.pollsLeft > 0) {
            return false;
        }
        due.push_back(std::move(w));
        return true;
    });
    for (auto& w : due) {
        // A callback run earlier in this loop may have cancelled this request.
        if (w.state->cancelled) {
            continue;
        }
        w.state->done = true;
        try {
            w.callback(w.reply);
        } catch (const std::exception& e) {
            engine::log::Error("HTTP reply handler threw: {}", e.what());
        }
    }
}

size_t ScriptedHttpClient::PendingCount() const
{
    return static_cast<size_t>(
        std::count_if(waiting.begin(), waiting.end(), [](const Waiting& w) { return !w.state->cancelled; }));
}

} // namespace platform::http
