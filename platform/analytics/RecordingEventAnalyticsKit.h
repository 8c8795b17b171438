#pragma once
// The in-process stand-in of the second analytics service: it keeps every event, writes each to the
// analytics journal, answers receipt checks later and hands out the stand-in push channel.

#include <memory>
#include <vector>

#include "platform/analytics/EventAnalyticsKit.h"
#include "platform/kit/KitScript.h"

namespace platform::analytics {

// Responsibility: stands in for the second analytics service by recording its events in order.
class RecordingEventAnalyticsKit : public EventAnalyticsKit {
public:
    struct Event {
        // "init", "custom", "progressionStart", "progressionEnd", "levelUp", "virtualPayment",
        // "currencyAccrual", "realPayment", "socialConnect", "receiptCheck", "cheater".
        std::string kind;
        std::string name;
        nlohmann::json data = nlohmann::json::object();
    };

    // The script decides receipt checks: offline or a failure answers SERVER_ERROR, the value
    // "receiptValid" (default true) decides a well-formed receipt.
    explicit RecordingEventAnalyticsKit(std::shared_ptr<kit::KitScript> script = std::make_shared<kit::KitScript>());

    void Initialize(const std::string& appId, const std::string& secret) override;
    void CustomEvent(const std::string& name, const nlohmann::json& params = nlohmann::json::object()) override;
    void StartProgressionEvent(const std::string& location, const ProgressionParams& params) override;
    void EndProgressionEvent(const std::string& location, const ProgressionParams& params) override;
    void LevelUp(int level, const std::map<std::string, int>& balances) override;
    void VirtualCurrencyPayment(const std::string& purchaseId, const std::string& purchaseType, int amount, int price,
                                const std::string& currency) override;
    void CurrencyAccrual(int amount, const std::string& currency, AccrualType type) override;
    void RealPayment(const std::string& transactionId, float price, const std::string& productId,
                     const std::string& currency) override;
    void SocialNetworkConnect(const std::string& network) override;
    void VerifyPayment(const std::string& receipt, const std::string& publicKey, ReceiptReply reply) override;
    void MarkCheater(bool cheater) override;
    notifications::PushChannel& Push() override;

    const std::vector<Event>& Events() const { return events; }
    int Count(const std::string& kind, const std::string& name = {}) const;
    bool Initialized() const { return initialized; }

    // What a store receipt must look like: {"Store", "TransactionID", "Payload"} with an Android
    // payload {"json", "signature"} inside.
    static bool IsWellFormedReceipt(const std::string& receipt);

private:
    std::shared_ptr<kit::KitScript> script;
    std::vector<Event> events;
    bool initialized = false;

    void Record(Event event);
};

} // namespace platform::analytics
