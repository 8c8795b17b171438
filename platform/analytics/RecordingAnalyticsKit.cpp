#include "platform/analytics/RecordingAnalyticsKit.h"

#include <algorithm>

namespace platform::analytics {

namespace {
// A runaway caller must not grow the record without bound; the oldest half goes.
constexpr size_t maxEvents = 100000;
}

void RecordingAnalyticsKit::DesignEvent(const std::string& id, std::optional<float> value)
{
    if (events.size() >= maxEvents) {
        events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(maxEvents / 2));
    }
    events.push_back({id, value});
}

int RecordingAnalyticsKit::Count(const std::string& id) const
{
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.id == id; }));
}

} // namespace platform::analytics
