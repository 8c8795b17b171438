#pragma once
// The in-process stand-in of the push-message channel. A message is delivered as opened when the
// file `<data>/kits/push/inbox.json` appears (checked once a second of frames); tests deliver
// directly. In threaded mode (script flag "threaded") handlers are called on a worker thread, as a
// real channel may do.

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/kit/KitScript.h"
#include "platform/notifications/PushChannel.h"

namespace platform::notifications {

// Responsibility: stands in for the push-message channel of the second analytics service.
class StandInPushChannel : public PushChannel {
public:
    static constexpr size_t MAX_INBOX_BYTES = 64 * 1024;
    static constexpr int INBOX_CHECK_FRAMES = 60;

    // `inbox` empty: the data folder's inbox file.
    explicit StandInPushChannel(std::shared_ptr<kit::KitScript> script = std::make_shared<kit::KitScript>(),
                                std::filesystem::path inbox = {});
    ~StandInPushChannel() override;

    void SetSenderId(const std::string& senderId) override;
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return enabled; }
    void SetIcons(const std::string& smallIcon, const std::string& largeIcon) override;

    kit::ListenerToken OnReceived(Received handler) override;
    kit::ListenerToken OnOpened(Opened handler) override;
    kit::ListenerToken OnTokenReceived(Token handler) override;
    kit::ListenerToken OnTokenFailed(Token handler) override;

    // Delivers a message as received and opened: from a worker thread when asked, else through the
    // main-thread queue in a later frame. Nothing is delivered while push is disabled.
    void Deliver(const PushMessage& message, const std::string& actionButton = {}, bool fromWorker = false);
    // Once per frame: looks for the inbox file every INBOX_CHECK_FRAMES frames.
    void Tick();
    // Reads, removes and delivers the inbox file now; how many messages it held.
    int CheckInbox();
    // Waits for worker deliveries to end (tests).
    void JoinWorkers();

    // The messages of an inbox text: one object or an array of them. Bad entries are skipped with
    // an error line naming `origin` and the place.
    static std::vector<std::pair<PushMessage, std::string>> ParseInbox(const std::string& text, const std::string& origin);

private:
    template <typename Fn>
    struct Handlers {
        std::mutex mutex;
        std::vector<std::pair<uint64_t, std::shared_ptr<Fn>>> list;
        uint64_t nextId = 1;
    };

    std::shared_ptr<kit::KitScript> script;
    std::filesystem::path inbox;
    std::atomic<bool> enabled{false};
    bool hasSenderId = false;
    int frames = 0;
    int tokens = 0;
    std::shared_ptr<Handlers<Received>> received = std::make_shared<Handlers<Received>>();
    std::shared_ptr<Handlers<Opened>> opened = std::make_shared<Handlers<Opened>>();
    std::shared_ptr<Handlers<Token>> tokenReceived = std::make_shared<Handlers<Token>>();
    std::shared_ptr<Handlers<Token>> tokenFailed = std::make_shared<Handlers<Token>>();
    std::mutex workerMutex;
    std::vector<std::thread> workers;

    template <typename Fn>
    static kit::ListenerToken Add(const std::shared_ptr<Handlers<Fn>>& handlers, Fn fn);
    template <typename Fn, typename... Args>
    static void Call(const std::shared_ptr<Handlers<Fn>>& handlers, const Args&... args);
};

} // namespace platform::notifications
