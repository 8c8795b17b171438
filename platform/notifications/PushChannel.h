#pragma once
// Push messages as the game receives them: handlers for a received message, an opened one (with its
// additional data and the action button tapped) and the device token. Handlers may be called on a
// worker thread: they must only store values or post to the main thread.

#include <functional>
#include <map>
#include <string>

#include "platform/kit/KitCallback.h"

namespace platform::notifications {

struct PushMessage {
    std::string title;
    std::string text;
    // The additional data: text keys to text values.
    std::map<std::string, std::string> data;
};

// Responsibility: the interface of the push-message channel.
class PushChannel {
public:
    using Received = std::function<void(const std::map<std::string, std::string>& data)>;
    using Opened = std::function<void(const PushMessage& message, const std::string& actionButton)>;
    using Token = std::function<void(const std::string& tokenOrError)>;

    virtual ~PushChannel() = default;

    // The sender id is a setting; it is never logged.
    virtual void SetSenderId(const std::string& senderId) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetIcons(const std::string& smallIcon, const std::string& largeIcon) = 0;

    // Each handler stays registered while its token lives.
    [[nodiscard]] virtual kit::ListenerToken OnReceived(Received handler) = 0;
    [[nodiscard]] virtual kit::ListenerToken OnOpened(Opened handler) = 0;
    [[nodiscard]] virtual kit::ListenerToken OnTokenReceived(Token handler) = 0;
    [[nodiscard]] virtual kit::ListenerToken OnTokenFailed(Token handler) = 0;
};

} // namespace platform::notifications
