#pragma once
// The analytics kit as the game calls it: fire-and-forget events to the design-event service.

#include <optional>
#include <string>

namespace platform::analytics {

// Responsibility: the interface of the outside analytics service that receives the game's events.
class AnalyticsKit {
public:
    virtual ~AnalyticsKit() = default;

    // A design event: an id of colon-separated parts, with an optional numeric value.
    virtual void DesignEvent(const std::string& id, std::optional<float> value = std::nullopt) = 0;
};

} // namespace platform::analytics
