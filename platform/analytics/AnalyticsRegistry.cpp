#include "platform/analytics/AnalyticsRegistry.h"

#include "platform/analytics/RecordingAnalyticsKit.h"

namespace platform::analytics {

namespace {
std::unique_ptr<AnalyticsKit>& Slot()
{
    static std::unique_ptr<AnalyticsKit> kit;
    return kit;
}
}

AnalyticsKit& AnalyticsRegistry::Get()
{
    auto& kit = Slot();
    if (!kit) {
        kit = std::make_unique<RecordingAnalyticsKit>();
    }
    return *kit;
}

std::unique_ptr<AnalyticsKit> AnalyticsRegistry::Set(std::unique_ptr<AnalyticsKit> kit)
{
    auto previous = std::move(Slot());
    Slot() = kit ? std::move(kit) : std::make_unique<RecordingAnalyticsKit>();
    return previous;
}

} // namespace platform::analytics
