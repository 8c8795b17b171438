#pragma once
// The second analytics service as the game calls it: custom events, progression of named locations,
// level-ups, virtual and real payments, currency accruals, receipt checks, the cheater mark, and the
// push-message channel it carries.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform::notifications {
class PushChannel;
}

namespace platform::analytics {

enum class AccrualType { EARNED, PURCHASED };
enum class ReceiptStatus { VALID, INVALID, SERVER_ERROR };

// The parameters of a progression start or end.
struct ProgressionParams {
    std::optional<bool> successfulCompletion;
    std::optional<double> duration;
    std::map<std::string, int> spent;
    std::map<std::string, int> earned;
};

// Responsibility: the interface of the second analytics service.
class EventAnalyticsKit {
public:
    using ReceiptReply = std::function<void(ReceiptStatus)>;

    virtual ~EventAnalyticsKit() = default;

    // With the service's application id and secret (settings; never logged).
    virtual void Initialize(const std::string& appId, const std::string& secret) = 0;

    // `params` is a JSON object of named numbers and texts (empty for none).
    virtual void CustomEvent(const std::string& name, const nlohmann::json& params = nlohmann::json::object()) = 0;
    virtual void StartProgressionEvent(const std::string& location, const ProgressionParams& params) = 0;
    virtual void EndProgressionEvent(const std::string& location, const ProgressionParams& params) = 0;
    virtual void LevelUp(int level, const std::map<std::string, int>& balances) = 0;
    virtual void VirtualCurrencyPayment(const std::string& purchaseId, const std::string& purchaseType, int amount,
                                        int price, const std::string& currency) = 0;
    virtual void CurrencyAccrual(int amount, const std::string& currency, AccrualType type) = 0;
    virtual void RealPayment(const std::string& transactionId, float price, const std::string& productId,
                             const std::string& currency) = 0;
    virtual void SocialNetworkConnect(const std::string& network) = 0;
    // Checks a store receipt against the store's public key (a setting); the answer comes later, on
    // the main thread.
    virtual void VerifyPayment(const std::string& receipt, const std::string& publicKey, ReceiptReply reply) = 0;
    // Marks the active user as a cheater (or not).
    virtual void MarkCheater(bool cheater) = 0;

    // The push-message channel the service carries.
    virtual notifications::PushChannel& Push() = 0;
};

const char* ToText(AccrualType type);
const char* ToText(ReceiptStatus status);

} // namespace platform::analytics
