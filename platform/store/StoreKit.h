#pragma once
// The in-app purchase store as the game calls it: consumable products with localised prices, purchases
// answered later through a listener, receipts.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::store {

// What the store knows of one product.
struct StoreProduct {
    std::string id;
    // The store's own id for the product (the same as `id` here; log lines only).
    std::string storeSpecificId;
    bool availableToPurchase = false;
    std::string localizedTitle;
    // "$0.99"
    std::string localizedPriceString;
    // 0.99, as a decimal
    double localizedPrice = 0.0;
    // ISO 4217, "USD"
    std::string isoCurrencyCode;
    // Set on a purchased product.
    std::string transactionID;
    std::string receipt;
};

enum class PurchaseProcessingResult { COMPLETE, PENDING };

enum class InitializationFailureReason { PURCHASING_UNAVAILABLE, NO_PRODUCTS_AVAILABLE, APP_NOT_KNOWN };

enum class PurchaseFailureReason {
    PURCHASING_UNAVAILABLE,
    EXISTING_PURCHASE_PENDING,
    PRODUCT_UNAVAILABLE,
    SIGNATURE_INVALID,
    USER_CANCELLED,
    PAYMENT_DECLINED,
    DUPLICATE_TRANSACTION,
    UNKNOWN,
};

// "PurchasingUnavailable", "UserCancelled", "PaymentDeclined", ...
const char* ToText(InitializationFailureReason reason);
const char* ToText(PurchaseFailureReason reason);
std::optional<PurchaseFailureReason> ParsePurchaseFailureReason(const std::string& text);

// Responsibility: what the store tells the game, in a later frame on the main thread.
class StoreListener {
public:
    virtual ~StoreListener() = default;

    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    // A purchase was charged. COMPLETE consumes it; PENDING keeps it until ConfirmPendingPurchase, and
    // the store delivers it again after the next initialisation if it never is.
    virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
    // From here on the store's products and purchases are available.
    virtual void OnInitialized() = 0;
};

// Responsibility: the interface of the platform's in-app purchase store.
class StoreKit {
public:
    virtual ~StoreKit() = default;

    // Registers the consumable products and starts the store; the listener is held weakly, so a
    // listener that is gone gets nothing (and its purchases stay unconsumed).
    virtual void Initialize(std::weak_ptr<StoreListener> listener, const std::vector<std::string>& consumableIds) = 0;
    virtual bool IsInitialized() const = 0;
    // A product of the registered catalogue, or nothing.
    virtual std::optional<StoreProduct> FindProduct(const std::string& productId) const = 0;
    virtual std::vector<StoreProduct> Products() const = 0;
    // Starts a purchase; the outcome comes as ProcessPurchase or OnPurchaseFailed.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Consumes a purchase that ProcessPurchase left pending.
    virtual void ConfirmPendingPurchase(const StoreProduct& product) = 0;
};

} // namespace platform::store
