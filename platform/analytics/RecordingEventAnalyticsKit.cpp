/*
 * Records the second service's events: each call becomes a kind, a name and JSON data, and Record
 * sends them to the journal under the sink "events" before keeping them. Receipt checks are the
 * one request with an answer, which the kit's script and the receipt's shape decide together. The
 * check is recorded at once, and the reply is handed over for later delivery. The push channel is
 * fetched from the notifications registry, not owned here.
 */
#include "platform/analytics/RecordingEventAnalyticsKit.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "platform/analytics/AnalyticsJournal.h"
#include "platform/kit/KitReply.h"
#include "platform/notifications/NotificationsRegistry.h"

namespace platform::analytics {

namespace {

constexpr size_t maxEvents = 100000;

// Writes only what is set, so a missing duration differs from 0. A duration of 12.5 with 50 Gold
// earned gives {"duration":12.5,"earned":{"Gold":50}}.
nlohmann::json ToJson(const ProgressionParams& p)
{
    nlohmann::json j = nlohmann::json::object();
    if (p.successfulCompletion) {
        j["successfulCompletion"] = *p.successfulCompletion;
    }
    if (p.duration) {
        j["duration"] = *p.duration;
    }
    if (!p.spent.empty()) {
        j["spent"] = p.spent;
    }
    if (!p.earned.empty()) {
        j["earned"] = p.earned;
    }
    return j;
}

} // namespace

const char* ToText(AccrualType type) { return type == AccrualType::EARNED ? "Earned" : "Purchased"; }

const char* ToText(ReceiptStatus status)
{
    switch (status) {
    case ReceiptStatus::VALID:
        return "Valid";
    case ReceiptStatus::INVALID:
        return "Invalid";
    case ReceiptStatus::SERVER_ERROR:
        return "ServerError";
    }
    return "Unknown";
}

RecordingEventAnalyticsKit::RecordingEventAnalyticsKit(std::shared_ptr<kit::KitScript> script)
    : script(script ? std::move(script) : std::make_shared<kit::KitScript>())
{
}

void RecordingEventAnalyticsKit::Record(Event event)
{
    if (events.size() >= maxEvents) {
        events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(maxEvents / 2));
    }
    // The name is added to a copy, leaving the kept event's data as the caller built it.
    nlohmann::json fields = event.data;
    // Kinds without a name, such as "cheater", get no name field in the journal.
    if (!event.name.empty()) {
        fields["name"] = event.name;
    }
    AnalyticsJournal::Append("events", event.kind, fields);
    events.push_back(std::move(event));
}

void RecordingEventAnalyticsKit::Initialize(const std::string& appId, const std::string& secret)
{
    // The id and secret are settings: checked for presence, never recorded.
    initialized = true;
    // Only two booleans go into the record, telling whether each setting was given.
    Record({"init", "", nlohmann::json{{"hasAppId", !appId.empty()}, {"hasSecret", !secret.empty()}}});
}

void RecordingEventAnalyticsKit::CustomEvent(const std::string& name, const nlohmann::json& params)
{
    // Parameters are nested under "params", so one called "name" cannot clash with the event's own
    // name. Empty or non-object parameters are left out.
    nlohmann::json data = nlohmann::json::object();
    if (params.is_object() && !params.empty()) {
        data["params"] = params;
    }
    Record({"custom", name, data});
}

void RecordingEventAnalyticsKit::StartProgressionEvent(const std::string& location, const ProgressionParams& params)
{
    Record({"progressionStart", location, ToJson(params)});
}

void RecordingEventAnalyticsKit::EndProgressionEvent(const std::string& location, const ProgressionParams& params)
{
    Record({"progressionEnd", location, ToJson(params)});
}

void RecordingEventAnalyticsKit::LevelUp(int level, const std::map<std::string, int>& balances)
{
    // The level doubles as the name, so Count("levelUp", "7") works, and the journal's text form
    // shows it once, followed by the balances.
    Record({"levelUp", std::to_string(level), nlohmann::json{{"level", level}, {"balances", balances}}});
}

void RecordingEventAnalyticsKit::VirtualCurrencyPayment(const std::string& purchaseId, const std::string& purchaseType,
                                                        int amount, int price, const std::string& currency)
{
    Record({"virtualPayment", purchaseId,
            nlohmann::json{{"purchaseType", purchaseType}, {"amount", amount}, {"price", price}, {"currency", currency}}});
}

void RecordingEventAnalyticsKit::CurrencyAccrual(int amount, const std::string& currency, AccrualType type)
{
    Record({"currencyAccrual", currency, nlohmann::json{{"amount", amount}, {"type", ToText(type)}}});
}

void RecordingEventAnalyticsKit::RealPayment(const std::string& transactionId, float price,
                                             const std::string& productId, const std::string& currency)
{
    // Named by product, so Count can total the purchases of one product; the transaction id is in
    // the data.
    Record({"realPayment", productId,
            nlohmann::json{{"transactionId", transactionId}, {"price", price}, {"currency", currency}}});
}

void RecordingEventAnalyticsKit::SocialNetworkConnect(const std::string& network)
{
    Record({"socialConnect", network, nlohmann::json::object()});
}

bool RecordingEventAnalyticsKit::IsWellFormedReceipt(const std::string& receipt)
{
    try {
        auto r = nlohmann::json::parse(receipt);
        // The object test comes first because looking up a key in any other JSON type throws. A
        // missing Payload reads as null and fails the string test.
        if (!r.is_object() || !r.contains("Store") || !r.contains("TransactionID") || !r["Payload"].is_string()) {
            return false;
        }
        // The payload is JSON text inside a JSON string, hence the second parse. Broken text in
        // either layer throws and ends as false.
        auto payload = nlohmann::json::parse(r["Payload"].get<std::string>());
        return payload.is_object() && payload["json"].is_string() && payload["signature"].is_string();
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

void RecordingEventAnalyticsKit::VerifyPayment(const std::string& receipt, const std::string& publicKey,
                                               ReceiptReply reply)
{
    // Taken once per check, before the receipt is looked at, so a malformed receipt uses up a
    // script step as well.
    kit::KitDecision d = script->Next("VerifyPayment");
    ReceiptStatus status = ReceiptStatus::SERVER_ERROR;
    if (!d.offline && !d.fail) {
        // The key is tested only for presence. The flag is read last, so it can turn a well-formed
        // receipt down but cannot rescue a malformed one.
        status = IsWellFormedReceipt(receipt) && !publicKey.empty() && script->Flag("receiptValid", true)
                     ? ReceiptStatus::VALID
                     : ReceiptStatus::INVALID;
    }
    // Recorded before the reply is queued, so a callback already finds the check in Events().
    Record({"receiptCheck", "", nlohmann::json{{"answer", ToText(status)}}});
    if (reply) {
        // The lambda owns the callback and a copy of the status and does not use this kit, so it
        // may outlive it. An empty callback is skipped, as calling one would throw.
        kit::AnswerLater(d, [reply = std::move(reply), status] { reply(status); });
    }
}

void RecordingEventAnalyticsKit::MarkCheater(bool cheater)
{
    Record({"cheater", "", nlohmann::json{{"cheater", cheater}}});
}

notifications::PushChannel& RecordingEventAnalyticsKit::Push() { return notifications::NotificationsRegistry::Push(); }

int RecordingEventAnalyticsKit::Count(const std::string& kind, const std::string& name) const
{
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const Event& e) {
        // An empty name matches every event of the kind: Count("custom") totals all custom events.
        return e.kind == kind && (name.empty() || e.name == name);
    }));
}

} // namespace platform::analytics
