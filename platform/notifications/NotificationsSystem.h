#pragma once
// Plugs the notification stand-ins into the frame (due reminders, the push inbox).

#include "engine/core/EngineSystem.h"

namespace platform::notifications {

// Responsibility: ticks the notification stand-ins once per frame in the input phase.
class NotificationsSystem : public engine::EngineSystem {
public:
    void BeginFrame() override;
};

} // namespace platform::notifications
