#pragma once
// The in-process stand-in of the design analytics service: it keeps every event it is sent and
// writes each to the analytics journal.

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/analytics/AnalyticsKit.h"

namespace platform::analytics {

// Responsibility: stands in for the design analytics service by recording the events in order.
class RecordingAnalyticsKit : public AnalyticsKit {
public:
    struct Event {
        // The design id, or for other kinds a summary such as "Start:Level:12".
        std::string id;
        std::optional<float> value;
        // "design", "init", "progression", "resource", "business", "dimension".
        std::string kind = "design";
        nlohmann::json data = nlohmann::json::object();
    };

    void Initialize() override;
    void DesignEvent(const std::string& id, std::optional<float> value = std::nullopt) override;
    void ProgressionEvent(ProgressionStatus status, const std::string& progression01, const std::string& progression02,
                          std::optional<int> score = std::nullopt) override;
    void ResourceEvent(ResourceFlowType flow, const std::string& currency, float amount, const std::string& itemType,
                       const std::string& itemId) override;
    void BusinessEventAndroid(const std::string& currency, int amountInCents, const std::string& itemType,
                              const std::string& itemId, const std::string& cartType, const std::string& receipt,
                              const std::string& signature) override;
    void SetCustomDimension01(const std::string& value) override;

    const std::vector<Event>& Events() const { return events; }
    int Count(const std::string& id) const;
    void Clear() { events.clear(); }

private:
    std::vector<Event> events;

    void Record(Event event);
};

} // namespace platform::analytics
