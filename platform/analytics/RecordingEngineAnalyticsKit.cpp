/*
 * Journals each custom event under the sink "engine" and keeps it in memory, dropping the oldest
 * 50000 when 100000 are already held.
 */
#include "platform/analytics/RecordingEngineAnalyticsKit.h"

#include "platform/analytics/AnalyticsJournal.h"

namespace platform::analytics {

void RecordingEngineAnalyticsKit::CustomEvent(const std::string& name, const nlohmann::json& params)
{
    if (events.size() >= 100000) {
        events.erase(events.begin(), events.begin() + 50000);
    }
    AnalyticsJournal::Append("engine", "custom", nlohmann::json{{"name", name}, {"params", params}});
    events.push_back({name, params});
}

} // namespace platform::analytics
