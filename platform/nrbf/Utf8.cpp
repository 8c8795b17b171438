/*
 * Checks and repairs UTF-8 text. Both public functions walk the text with the same step, which
 * judges one character and tells them how far to move on. Because they share it, repaired text
 * passes the check.
 */
#include "platform/nrbf/Utf8.h"

#include <cstdint>

namespace platform::nrbf {

size_t Utf8::Sequence(std::string_view text, size_t at, size_t& bad)
{
    const auto lead = static_cast<uint8_t>(text[at]);
    bad = 1;
    if (lead < 0x80) {
        return 1;
    }
    size_t length;
    // The second byte's range depends on the lead: it excludes overlong forms, surrogates and values
    // beyond U+10FFFF.
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) {
            low = 0xA0;
        } else if (lead == 0xED) {
            high = 0x9F;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;
        }
    } else {
        // Leads 0x80 to 0xC1 and 0xF5 to 0xFF start no well-formed sequence, so bad stays 1.
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        if (at + k >= text.size()) {
            return 0;
        }
        const auto c = static_cast<uint8_t>(text[at + k]);
        if (c < low || c > high) {
            return 0;
        }
        // From the third byte on, the full continuation range applies. bad grows with each
        // accepted byte: E2 82 41 fails at k = 2 with bad = 2, so 41 is read afresh as a lead.
        low = 0x80;
        high = 0xBF;
        bad = k + 1;
    }
    return length;
}

bool Utf8::Valid(std::string_view text)
{
    size_t bad;
    for (size_t i = 0; i < text.size();) {
        const size_t n = Sequence(text, i, bad);
        if (n == 0) {
            return false;
        }
        i += n;
    }
    return true;
}

std::string Utf8::Repaired(std::string_view text)
{
    if (Valid(text)) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size() + 8);
    size_t bad;
    for (size_t i = 0; i < text.size();) {
        const size_t n = Sequence(text, i, bad);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // bad is at least 1 here, so the loop moves on.
            i += bad;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

} // namespace platform::nrbf
