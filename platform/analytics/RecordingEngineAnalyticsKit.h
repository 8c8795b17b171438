#pragma once
// The stand-in of the engine's analytics: keeps each custom event and writes it to the journal.

#include <vector>

#include "platform/analytics/EngineAnalyticsKit.h"

namespace platform::analytics {

// Responsibility: records the engine's custom analytics events in order.
class RecordingEngineAnalyticsKit : public EngineAnalyticsKit {
public:
    struct Event {
        std::string name;
        nlohmann::json params;
    };

    void CustomEvent(const std::string& name, const nlohmann::json& params = nlohmann::json::object()) override;

    const std::vector<Event>& Events() const { return events; }

private:
    std::vector<Event> events;
};

} // namespace platform::analytics
