#include "platform/notifications/NotificationsRegistry.h"

#include "platform/kit/KitScripts.h"
#include "platform/kit/KitSlot.h"
#include "platform/notifications/StandInLocalNotifications.h"
#include "platform/notifications/StandInPushChannel.h"

namespace platform::notifications {

namespace {

kit::KitSlot<LocalNotificationsKit>& LocalSlot()
{
    static kit::KitSlot<LocalNotificationsKit> slot(
        [] { return std::make_unique<StandInLocalNotifications>(kit::KitScripts::For("notifications")); });
    return slot;
}

kit::KitSlot<PushChannel>& PushSlot()
{
    static kit::KitSlot<PushChannel> slot(
        [] { return std::make_unique<StandInPushChannel>(kit::KitScripts::For("push")); });
    return slot;
}

} // namespace

LocalNotificationsKit& NotificationsRegistry::Get() { return LocalSlot().Get(); }

std::unique_ptr<LocalNotificationsKit> NotificationsRegistry::Set(std::unique_ptr<LocalNotificationsKit> kit)
{
    return LocalSlot().Set(std::move(kit));
}

PushChannel& NotificationsRegistry::Push() { return PushSlot().Get(); }

std::unique_ptr<PushChannel> NotificationsRegistry::SetPush(std::unique_ptr<PushChannel> channel)
{
    return PushSlot().Set(std::move(channel));
}

void NotificationsRegistry::Tick()
{
    // Counts calls for the whole process, so replacing a kit does not restart it: reminders are
    // looked at on calls 60, 120 and so on.
    static int frames = 0;
    ++frames;
    if (LocalSlot().Made() && frames % StandInPushChannel::INBOX_CHECK_FRAMES == 0) {
        if (auto* standIn = dynamic_cast<StandInLocalNotifications*>(&LocalSlot().Get())) {
            standIn->FireDue();
        }
    }
    if (PushSlot().Made()) {
        if (auto* standIn = dynamic_cast<StandInPushChannel*>(&PushSlot().Get())) {
            standIn->Tick();
        }
    }
}

} // namespace platform::notifications
