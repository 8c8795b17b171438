/*
 * Keeps a colour as four bytes that can be compared and built at compile time. FromHex fills a
 * byte array pair by pair and makes the colour only once the whole text has been read, so a bad
 * character gives nothing rather than half a colour.
 */
#pragma once
// An 8-bit straight-alpha colour: the pixel format of every sprite the art provider makes.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::art {

struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    constexpr bool operator==(const Rgba&) const = default;

    constexpr Rgba WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }

    // "#rrggbb" or "#rrggbbaa" (the leading # optional); nothing on any other text.
    static constexpr std::optional<Rgba> FromHex(std::string_view text)
    {
        if (!text.empty() && text.front() == '#') {
            text.remove_prefix(1);
        }
        if (text.size() != 6 && text.size() != 8) {
            return std::nullopt;
        }
        // Alpha starts at 255, so six digits give an opaque colour and only an eight-digit text
        // overwrites it.
        uint8_t bytes[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < text.size(); i += 2) {
            int value = 0;
            for (size_t k = i; k < i + 2; ++k) {
                char c = text[k];
                int digit = c >= '0' && c <= '9'   ? c - '0'
                            : c >= 'a' && c <= 'f' ? c - 'a' + 10
                            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                   : -1;
                if (digit < 0) {
                    return std::nullopt;
                }
                // The first digit is the high one: "80" gives 8, then 8 * 16 + 0 = 128.
                value = value * 16 + digit;
            }
            bytes[i / 2] = static_cast<uint8_t>(value);
        }
        return Rgba{bytes[0], bytes[1], bytes[2], bytes[3]};
    }
};

} // namespace engine::art
