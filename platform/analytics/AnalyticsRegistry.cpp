/*
 * Hands out three analytics sinks, each kept in its own slot. A slot is a function-local static
 * built on first access, and its lambda tells it how to make the recording kit. The getters and
 * setters only forward to their slot, so replacing one sink leaves the other two alone.
 */
#include "platform/analytics/AnalyticsRegistry.h"

#include "platform/analytics/RecordingAnalyticsKit.h"
#include "platform/analytics/RecordingEngineAnalyticsKit.h"
#include "platform/analytics/RecordingEventAnalyticsKit.h"
#include "platform/kit/KitScripts.h"
#include "platform/kit/KitSlot.h"

namespace platform::analytics {

namespace {

kit::KitSlot<AnalyticsKit>& DesignSlot()
{
    static kit::KitSlot<AnalyticsKit> slot([] { return std::make_unique<RecordingAnalyticsKit>(); });
    return slot;
}

kit::KitSlot<EventAnalyticsKit>& EventSlot()
{
    // This kit alone takes a script, because it has receipt checks to answer.
    static kit::KitSlot<EventAnalyticsKit> slot(
        [] { return std::make_unique<RecordingEventAnalyticsKit>(kit::KitScripts::For("analytics")); });
    return slot;
}

kit::KitSlot<EngineAnalyticsKit>& EngineSlot()
{
    static kit::KitSlot<EngineAnalyticsKit> slot([] { return std::make_unique<RecordingEngineAnalyticsKit>(); });
    return slot;
}

} // namespace

AnalyticsKit& AnalyticsRegistry::Get() { return DesignSlot().Get(); }

std::unique_ptr<AnalyticsKit> AnalyticsRegistry::Set(std::unique_ptr<AnalyticsKit> kit)
{
    // Ownership passes both ways: dropping the returned pointer destroys the previous kit, along
    // with references taken to it earlier.
    return DesignSlot().Set(std::move(kit));
}

EventAnalyticsKit& AnalyticsRegistry::Events() { return EventSlot().Get(); }

std::unique_ptr<EventAnalyticsKit> AnalyticsRegistry::SetEvents(std::unique_ptr<EventAnalyticsKit> kit)
{
    return EventSlot().Set(std::move(kit));
}

EngineAnalyticsKit& AnalyticsRegistry::EngineEvents() { return EngineSlot().Get(); }

std::unique_ptr<EngineAnalyticsKit> AnalyticsRegistry::SetEngineEvents(std::unique_ptr<EngineAnalyticsKit> kit)
{
    return EngineSlot().Set(std::move(kit));
}

} // namespace platform::analytics
