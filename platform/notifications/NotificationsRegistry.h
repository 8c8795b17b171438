#pragma once
// Where the game finds its local notifications and its push channel; tests put scripted ones in
// their place.

#include <memory>

#include "platform/notifications/LocalNotificationsKit.h"
#include "platform/notifications/PushChannel.h"

namespace platform::notifications {

// Responsibility: holds the local notifications and the push channel of the process (the stand-ins
// unless replaced).
class NotificationsRegistry {
public:
    static LocalNotificationsKit& Get();
    static std::unique_ptr<LocalNotificationsKit> Set(std::unique_ptr<LocalNotificationsKit> kit);

    static PushChannel& Push();
    static std::unique_ptr<PushChannel> SetPush(std::unique_ptr<PushChannel> channel);

    // Once per frame (NotificationsSystem): the stand-ins, if made, fire due reminders and look
    // for the push inbox.
    static void Tick();
};

} // namespace platform::notifications
