#pragma once
// What the analytics facade's operations share: the four sinks, the guard that keeps a sink's
// failure from reaching the caller, and the profile facts the rules read.

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "platform/analytics/AnalyticsRegistry.h"
#include "platform/social/SocialRegistry.h"

namespace analytics_sinks {

namespace analytics = platform::analytics;

inline analytics::AnalyticsKit& Design() { return analytics::AnalyticsRegistry::Get(); }
inline analytics::EventAnalyticsKit& Events() { return analytics::AnalyticsRegistry::Events(); }
inline analytics::EngineAnalyticsKit& Engine() { return analytics::AnalyticsRegistry::EngineEvents(); }
inline platform::social::SocialKit& Social() { return platform::social::SocialRegistry::Get(); }

// Runs one report; whatever a sink throws is logged and goes no further.
template <class Report>
void Safely(const char* operation, Report&& report) noexcept
{
    try {
        report();
    } catch (const std::exception& e) {
        engine::log::Error("Analytics report {} failed: {}", operation, e.what());
    } catch (...) {
        engine::log::Error("Analytics report {} failed", operation);
    }
}

// Level 1's record says passed; levels outside the profile's records count as not passed.
bool LevelPassed(int level);

// Coins that came in as a reward: a resource source, then the accrual to the second service.
void RewardGold(int goldCount, const char* itemId);

} // namespace analytics_sinks
