#pragma once
// The in-process stand-in of the analytics service: it keeps every event it is sent.

#include <vector>

#include "platform/analytics/AnalyticsKit.h"

namespace platform::analytics {

// Responsibility: stands in for the analytics service by recording the events in order.
class RecordingAnalyticsKit : public AnalyticsKit {
public:
    struct Event {
        std::string id;
        std::optional<float> value;
    };

    void DesignEvent(const std::string& id, std::optional<float> value = std::nullopt) override;

    const std::vector<Event>& Events() const { return events; }
    int Count(const std::string& id) const;
    void Clear() { events.clear(); }

private:
    std::vector<Event> events;
};

} // namespace platform::analytics
