/*
 * Turns each call of the design service into one Event and passes it to Record, which journals it
 * under the sink "design" and then keeps it in memory. Kinds other than plain design events get a
 * readable id joined with colons, while the separate parts stay in the data. Count and Events see
 * just what is still in memory, not what the journal holds.
 */
#include "platform/analytics/RecordingAnalyticsKit.h"

#include <algorithm>

#include "platform/analytics/AnalyticsJournal.h"

namespace platform::analytics {

namespace {
// A runaway caller must not grow the record without bound; the oldest half goes.
constexpr size_t maxEvents = 100000;
} // namespace

const char* ToText(ProgressionStatus status)
{
    switch (status) {
    case ProgressionStatus::START:
        return "Start";
    case ProgressionStatus::COMPLETE:
        return "Complete";
    case ProgressionStatus::FAIL:
        return "Fail";
    }
    // Reached only by a value outside the enum.
    return "Unknown";
}

const char* ToText(ResourceFlowType flow) { return flow == ResourceFlowType::SOURCE ? "Source" : "Sink"; }

void RecordingAnalyticsKit::Record(Event event)
{
    if (events.size() >= maxEvents) {
        // At 100000 events the first 50000 go, so the costly shift of the vector happens once per
        // 50000 events. References and indices taken from Events() do not survive it.
        events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(maxEvents / 2));
    }
    // A copy, so the id and value added for the journal do not end up in the kept event's data.
    nlohmann::json fields = event.data;
    fields["id"] = event.id;
    // Without a number, a "value" already in the data stays, as the dimension's text does.
    if (event.value) {
        fields["value"] = *event.value;
    }
    // Must come before the push, which moves the event's contents away.
    AnalyticsJournal::Append("design", event.kind, fields);
    events.push_back(std::move(event));
}

void RecordingAnalyticsKit::Initialize() { Record({"Initialize", std::nullopt, "init", nlohmann::json::object()}); }

void RecordingAnalyticsKit::DesignEvent(const std::string& id, std::optional<float> value)
{
    Record({id, value, "design", nlohmann::json::object()});
}

void RecordingAnalyticsKit::ProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                             const std::string& progression02, std::optional<int> score)
{
    nlohmann::json data{{"status", ToText(status)}, {"progression01", progression01}, {"progression02", progression02}};
    // The score stays out of the id, so one id matches attempts with any score.
    if (score) {
        data["score"] = *score;
    }
    Record({std::string(ToText(status)) + ":" + progression01 + ":" + progression02, std::nullopt, "progression", data});
}

void RecordingAnalyticsKit::ResourceEvent(ResourceFlowType flow, const std::string& currency, float amount,
                                          const std::string& itemType, const std::string& itemId)
{
    nlohmann::json data{
        {"flow", ToText(flow)}, {"currency", currency}, {"amount", amount}, {"itemType", itemType}, {"itemId", itemId}};
    // A source of 50 Gold gets an id like "Source:Gold:Shop:Pack" with value 50. The journal's
    // text form drops the repeated parts and ends in the lone 50.
    Record({std::string(ToText(flow)) + ":" + currency + ":" + itemType + ":" + itemId, amount, "resource", data});
}

void RecordingAnalyticsKit::BusinessEventAndroid(const std::string& currency, int amountInCents,
                                                 const std::string& itemType, const std::string& itemId,
                                                 const std::string& cartType, const std::string& receipt,
                                                 const std::string& signature)
{
    nlohmann::json data{{"currency", currency}, {"amount", amountInCents}, {"itemType", itemType},
                        {"itemId", itemId},     {"cartType", cartType},    {"receipt", receipt},
                        {"signature", signature}};
    // The data keeps the whole number of cents; the float is exact up to 16777216.
    Record({currency + ":" + itemType + ":" + itemId, static_cast<float>(amountInCents), "business", data});
}

void RecordingAnalyticsKit::SetCustomDimension01(const std::string& value)
{
    Record({value, std::nullopt, "dimension", nlohmann::json{{"dimension", 1}, {"value", value}}});
}

int RecordingAnalyticsKit::Count(const std::string& id) const
{
    // Compares ids across all kinds, so "Start:Level:12" finds progression events too.
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.id == id; }));
}

} // namespace platform::analytics
