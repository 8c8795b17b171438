/*
 * Turns failure reasons into text and, for purchases, back again. Both purchase directions scan
 * one table, so a reason's name is written once; the initialisation reasons use a switch of their
 * own.
 */
#include "platform/store/StoreKit.h"

#include <array>
#include <utility>

namespace platform::store {

namespace {
// The size is spelled out, so a new reason needs a row and a raised count; without a row it reads
// as "Unknown" and cannot be parsed.
constexpr std::array<std::pair<PurchaseFailureReason, const char*>, 8> purchaseReasons{{
    {PurchaseFailureReason::PURCHASING_UNAVAILABLE, "PurchasingUnavailable"},
    {PurchaseFailureReason::EXISTING_PURCHASE_PENDING, "ExistingPurchasePending"},
    {PurchaseFailureReason::PRODUCT_UNAVAILABLE, "ProductUnavailable"},
    {PurchaseFailureReason::SIGNATURE_INVALID, "SignatureInvalid"},
    {PurchaseFailureReason::USER_CANCELLED, "UserCancelled"},
    {PurchaseFailureReason::PAYMENT_DECLINED, "PaymentDeclined"},
    {PurchaseFailureReason::DUPLICATE_TRANSACTION, "DuplicateTransaction"},
    {PurchaseFailureReason::UNKNOWN, "Unknown"},
}};
} // namespace

const char* ToText(InitializationFailureReason reason)
{
    switch (reason) {
    case InitializationFailureReason::PURCHASING_UNAVAILABLE:
        return "PurchasingUnavailable";
    case InitializationFailureReason::NO_PRODUCTS_AVAILABLE:
        return "NoProductsAvailable";
    case InitializationFailureReason::APP_NOT_KNOWN:
        return "AppNotKnown";
    }
    return "Unknown";
}

const char* ToText(PurchaseFailureReason reason)
{
    for (const auto& [r, text] : purchaseReasons) {
        if (r == reason) {
            return text;
        }
    }
    return "Unknown";
}

// Matching is exact, so "userCancelled" gives nothing and the caller picks its own fallback.
// "Unknown" has a row and gives UNKNOWN.
std::optional<PurchaseFailureReason> ParsePurchaseFailureReason(const std::string& text)
{
    for (const auto& [r, name] : purchaseReasons) {
        if (text == name) {
            return r;
        }
    }
    return std::nullopt;
}

} // namespace platform::store
