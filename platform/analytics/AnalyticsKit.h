#pragma once
// The design analytics service as the game calls it: fire-and-forget design, progression, resource
// and business events, and one custom dimension.

#include <optional>
#include <string>

namespace platform::analytics {

enum class ProgressionStatus { START, COMPLETE, FAIL };
enum class ResourceFlowType { SOURCE, SINK };

// Responsibility: the interface of the outside analytics service that receives the game's events.
class AnalyticsKit {
public:
    virtual ~AnalyticsKit() = default;

    // Once, at start-up; the service's game key and secret are its own settings.
    virtual void Initialize() = 0;

    // A design event: an id of colon-separated parts, with an optional numeric value.
    virtual void DesignEvent(const std::string& id, std::optional<float> value = std::nullopt) = 0;

    // A progression event, for example START, "Level", "12".
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                  const std::string& progression02, std::optional<int> score = std::nullopt) = 0;

    // Currency that came in (SOURCE) or went out (SINK).
    virtual void ResourceEvent(ResourceFlowType flow, const std::string& currency, float amount,
                               const std::string& itemType, const std::string& itemId) = 0;

    // A real-money purchase in the Android store: amount in cents, the purchase data and its signature.
    virtual void BusinessEventAndroid(const std::string& currency, int amountInCents, const std::string& itemType,
                                      const std::string& itemId, const std::string& cartType,
                                      const std::string& receipt, const std::string& signature) = 0;

    virtual void SetCustomDimension01(const std::string& value) = 0;
};

const char* ToText(ProgressionStatus status);
const char* ToText(ResourceFlowType flow);

} // namespace platform::analytics
