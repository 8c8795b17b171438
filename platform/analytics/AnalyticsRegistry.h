#pragma once
// Where the game finds its analytics sinks; tests put scripted kits in their place.

#include <memory>

#include "platform/analytics/AnalyticsKit.h"
#include "platform/analytics/EngineAnalyticsKit.h"
#include "platform/analytics/EventAnalyticsKit.h"

namespace platform::analytics {

// Responsibility: holds the analytics sinks the game reports to (the recording stand-ins unless
// replaced): the design service, the second service and the engine's analytics.
class AnalyticsRegistry {
public:
    // The design service; the recording stand-in is made on first use.
    static AnalyticsKit& Get();
    // Puts a kit in place and returns the previous one; null restores the stand-in.
    static std::unique_ptr<AnalyticsKit> Set(std::unique_ptr<AnalyticsKit> kit);

    static EventAnalyticsKit& Events();
    static std::unique_ptr<EventAnalyticsKit> SetEvents(std::unique_ptr<EventAnalyticsKit> kit);

    static EngineAnalyticsKit& EngineEvents();
    static std::unique_ptr<EngineAnalyticsKit> SetEngineEvents(std::unique_ptr<EngineAnalyticsKit> kit);
};

} // namespace platform::analytics
