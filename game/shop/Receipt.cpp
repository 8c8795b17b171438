/*
 * Reads a receipt in two passes, because the payload is itself JSON stored as a string inside the
 * outer object; the first check that fails returns its reason.
 */
#include "game/shop/Receipt.h"

#include <nlohmann/json.hpp>

namespace {

std::string Text(const nlohmann::json& object, const char* key)
{
    auto it = object.find(key);
    // A missing key or a value that is not a string reads as empty instead of throwing.
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

std::string ReadAndroidReceipt(const std::string& text, Receipt& receipt, PayloadAndroid& payload)
{
    receipt = {};
    payload = {};
    if (text.empty()) {
        return "is empty";
    }
    if (text.size() > MAX_RECEIPT_BYTES) {
        return "is larger than 64 KiB";
    }
    // With exceptions off, bad JSON comes back as a discarded value.
    nlohmann::json r = nlohmann::json::parse(text, nullptr, false);
    if (r.is_discarded() || !r.is_object()) {
        return "is not a JSON object";
    }
    // From here on a failure leaves these fields filled, and only the payload empty.
    receipt.Store = Text(r, "Store");
    receipt.TransactionID = Text(r, "TransactionID");
    receipt.Payload = Text(r, "Payload");
    if (receipt.Store != "AndroidStore" && receipt.Store != "GooglePlay") {
        return "is not from the Android store";
    }
    if (receipt.Payload.empty()) {
        return "has no payload";
    }
    nlohmann::json p = nlohmann::json::parse(receipt.Payload, nullptr, false);
    if (p.is_discarded() || !p.is_object()) {
        return "has a payload that is not a JSON object";
    }
    payload.json = Text(p, "json");
    payload.signature = Text(p, "signature");
    return {};
}
