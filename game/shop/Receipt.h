#pragma once
// The store's receipt of a purchase and its Android payload, as the payment report reads them.

#include <cstddef>
#include <string>

// Responsibility: the receipt text of one purchase (keys equal the field names).
struct Receipt {
    std::string Store;
    std::string TransactionID;
    // Store-specific text; on Android the JSON of a PayloadAndroid.
    std::string Payload;
};

// Responsibility: the Android payload of a receipt: the purchase data as signed, and its signature.
struct PayloadAndroid {
    std::string json;
    std::string signature;
};

// Receipts larger than this are not read (the store's are a few KiB).
inline constexpr size_t MAX_RECEIPT_BYTES = 64 * 1024;

// Reads an Android store receipt and its payload. On failure `payload` is left empty and the answer
// says why, in words that never quote the receipt; an empty answer means it was read.
std::string ReadAndroidReceipt(const std::string& text, Receipt& receipt, PayloadAndroid& payload);
