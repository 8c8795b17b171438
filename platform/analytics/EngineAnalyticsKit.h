#pragma once
// The engine's own analytics: one custom event with named parameters.

#include <string>

#include <nlohmann/json.hpp>

namespace platform::analytics {

// Responsibility: the interface of the engine's analytics event.
class EngineAnalyticsKit {
public:
    virtual ~EngineAnalyticsKit() = default;

    virtual void CustomEvent(const std::string& name, const nlohmann::json& params = nlohmann::json::object()) = 0;
};

} // namespace platform::analytics
