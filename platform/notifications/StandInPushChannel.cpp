/*
 * Turns an inbox file or a direct Deliver() call into handler calls. Tick() leads to CheckInbox(),
 * which reads and removes the file; ParseInbox() makes messages of its text, and Deliver() sends
 * each to the received and then the opened handlers, through the main queue or on a worker thread.
 * Each handler list has its own mutex and is shared with the pending calls, so these can still run
 * after the channel is gone.
 */
#include "platform/notifications/StandInPushChannel.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "platform/kit/KitFiles.h"
#include "platform/kit/KitQueue.h"
#include "platform/kit/KitReply.h"

namespace platform::notifications {

StandInPushChannel::StandInPushChannel(std::shared_ptr<kit::KitScript> script, std::filesystem::path inbox)
    : script(script ? std::move(script) : std::make_shared<kit::KitScript>()), inbox(std::move(inbox))
{
    if (this->inbox.empty()) {
        this->inbox = kit::KitFiles::Folder("push") / "inbox.json";
    }
}

// Destroying a std::thread that is still joinable ends the process, so the workers are joined
// first.
StandInPushChannel::~StandInPushChannel() { JoinWorkers(); }

// The threads are swapped out under the lock and joined outside it, so a worker whose handler
// needs workerMutex is not blocked by the thread waiting for it.
void StandInPushChannel::JoinWorkers()
{
    std::vector<std::thread> done;
    {
        std::lock_guard lock(workerMutex);
        done.swap(workers);
    }
    for (auto& w : done) {
        w.join();
    }
}

// The token finds its handler by id, not by position, so other removals do not disturb it. It
// holds the list weakly: releasing it after the list is gone does nothing.
template <typename Fn>
kit::ListenerToken StandInPushChannel::Add(const std::shared_ptr<Handlers<Fn>>& handlers, Fn fn)
{
    std::lock_guard lock(handlers->mutex);
    uint64_t id = handlers->nextId++;
    handlers->list.emplace_back(id, std::make_shared<Fn>(std::move(fn)));
    std::weak_ptr<Handlers<Fn>> weak = handlers;
    return kit::ListenerToken([weak, id] {
        if (auto h = weak.lock()) {
            std::lock_guard lock(h->mutex);
            std::erase_if(h->list, [id](const auto& e) { return e.first == id; });
        }
    });
}

// Copies the handler pointers under the lock and calls them after releasing it, so a handler may
// add or remove handlers, itself included. One removed in the meantime is still called this round,
// and the copy keeps it alive.
template <typename Fn, typename... Args>
void StandInPushChannel::Call(const std::shared_ptr<Handlers<Fn>>& handlers, const Args&... args)
{
    std::vector<std::shared_ptr<Fn>> current;
    {
        std::lock_guard lock(handlers->mutex);
        for (const auto& e : handlers->list) {
            current.push_back(e.second);
        }
    }
    for (const auto& fn : current) {
        try {
            (*fn)(args...);
        } catch (const std::exception& e) {
            // Caught per handler, so the next one still runs and a std::exception does not end the
            // process from a worker thread.
            engine::log::Error("Push handler threw: {}", e.what());
        }
    }
}

// Keeps only whether an id was given, not its text.
void StandInPushChannel::SetSenderId(const std::string& senderId) { hasSenderId = !senderId.empty(); }

void StandInPushChannel::SetIcons(const std::string&, const std::string&) {}

void StandInPushChannel::SetEnabled(bool value)
{
    // exchange() returns the old value in one step, so only a change from disabled to enabled asks
    // for a token, even if two threads enable at once.
    bool was = enabled.exchange(value);
    if (!value || was) {
        return;
    }
    kit::KitDecision d = script->Next("Token");
    if (d.offline || d.fail || !hasSenderId) {
        // A missing sender id comes before the script's own error, and the fixed text serves when
        // the script gives none.
        std::string error = !hasSenderId ? "no sender id" : (d.error.empty() ? "SERVICE_NOT_AVAILABLE" : d.error);
        kit::AnswerLater(d, [handlers = tokenFailed, error] { Call(handlers, error); });
        return;
    }
    // Disabling and enabling again gives a new token: the first success ends in 1, the second in
    // 2.
    std::string token = "stand-in-push-token-" + std::to_string(++tokens);
    kit::AnswerLater(d, [handlers = tokenReceived, token] { Call(handlers, token); });
}

kit::ListenerToken StandInPushChannel::OnReceived(Received handler) { return Add(received, std::move(handler)); }
kit::ListenerToken StandInPushChannel::OnOpened(Opened handler) { return Add(opened, std::move(handler)); }
kit::ListenerToken StandInPushChannel::OnTokenReceived(Token handler) { return Add(tokenReceived, std::move(handler)); }
kit::ListenerToken StandInPushChannel::OnTokenFailed(Token handler) { return Add(tokenFailed, std::move(handler)); }

void StandInPushChannel::Deliver(const PushMessage& message, const std::string& actionButton, bool fromWorker)
{
    // Tested at the call, not at delivery: a message already queued still arrives if push is
    // disabled afterwards.
    if (!enabled) {
        engine::log::Warning("Push message \"{}\" not delivered: push is disabled", message.title);
        return;
    }
    // Captures the handler lists and copies of the message instead of `this`, which may be gone
    // when it runs.
    auto deliver = [rec = received, op = opened, message, actionButton] {
        Call(rec, message.data);
        Call(op, message, actionButton);
    };
    if (fromWorker) {
        std::lock_guard lock(workerMutex);
        workers.emplace_back(deliver);
        return;
    }
    kit::KitQueue::Main().PostAfterFrames(script->Latency(), deliver);
}

// A message is taken whole or not at all: one wrong field clears `ok`, but the remaining fields
// are still checked so that each problem gets its log line. Absent fields stay empty.
std::vector<std::pair<PushMessage, std::string>> StandInPushChannel::ParseInbox(const std::string& text,
                                                                               const std::string& origin)
{
    std::vector<std::pair<PushMessage, std::string>> messages;
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        engine::log::Error("Push inbox {}: not JSON at byte {}", origin, e.byte);
        return messages;
    }
    if (!json.is_array()) {
        // Wraps a single message so that the loop below serves both forms.
        json = nlohmann::json::array({json});
    }
    // At most the first 20 entries of a file are looked at.
    for (size_t i = 0; i < json.size() && i < 20; ++i) {
        const auto& entry = json[i];
        std::string place = origin + " [" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            engine::log::Error("Push inbox {}: a message is an object", place);
            continue;
        }
        PushMessage message;
        bool ok = true;
        auto text = [&](const char* key, std::string& out) {
            if (!entry.contains(key)) {
                return;
            }
            if (!entry[key].is_string()) {
                engine::log::Error("Push inbox {}.{}: not a text", place, key);
                ok = false;
                return;
            }
            out = entry[key].get<std::string>();
        };
        std::string button;
        text("title", message.title);
        text("text", message.text);
        text("actionButton", button);
        if (entry.contains("data")) {
            if (!entry["data"].is_object()) {
                engine::log::Error("Push inbox {}.data: not an object", place);
                ok = false;
            } else {
                for (const auto& [key, value] : entry["data"].items()) {
                    // A number 5 becomes "5" and true becomes "true"; null, arrays and objects are
                    // refused, and the whole message with them.
                    if (value.is_string()) {
                        message.data[key] = value.get<std::string>();
                    } else if (value.is_number() || value.is_boolean()) {
                        // Senders often write numbers; the payload is text to text.
                        message.data[key] = value.dump();
                    } else {
                        engine::log::Error("Push inbox {}.data.{}: not a text", place, key);
                        ok = false;
                    }
                }
            }
        }
        if (ok) {
            messages.emplace_back(std::move(message), std::move(button));
        }
    }
    return messages;
}

int StandInPushChannel::CheckInbox()
{
    std::error_code ec;
    // The error code keeps a file system error from throwing here.
    if (!std::filesystem::exists(inbox, ec)) {
        return 0;
    }
    auto size = std::filesystem::file_size(inbox, ec);
    std::string text;
    // The limit is inclusive: 65536 bytes are still read.
    if (!ec && size <= MAX_INBOX_BYTES) {
        std::ifstream in(inbox, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        engine::log::Error("Push inbox {} refused: larger than {} bytes", inbox.string(), MAX_INBOX_BYTES);
    }
    // Removed in every case, so a bad file is reported once.
    std::filesystem::remove(inbox, ec);
    // Holds for an empty file and for a refused one, whose text was never read.
    if (text.empty()) {
        return 0;
    }
    auto messages = ParseInbox(text, inbox.string());
    bool threaded = script->Flag("threaded", false);
    for (const auto& [message, button] : messages) {
        engine::log::Info("Push message from the inbox: \"{}\"", message.title);
        Deliver(message, button, threaded);
    }
    // Counts the parsed messages, including those Deliver() turned away because push is disabled.
    return static_cast<int>(messages.size());
}

void StandInPushChannel::Tick()
{
    // Counted per channel object, so the first look at the inbox comes on its 60th call.
    if (++frames % INBOX_CHECK_FRAMES == 0) {
        CheckInbox();
    }
}

} // namespace platform::notifications
