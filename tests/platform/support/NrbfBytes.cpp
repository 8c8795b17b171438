/*
 * Converts text, integers and raw bytes to upper-case hex and back, with ByteHex as the common
 * step for output and Normalise cleaning the input of FromHex.
 */
#include "tests/platform/support/NrbfBytes.h"

#include <cctype>
#include <stdexcept>

namespace test::nrbf {

namespace {

const char* const DIGITS = "0123456789ABCDEF";

std::string ByteHex(uint8_t b)
{
    // High half first, so 0x2F becomes "2F".
    return {DIGITS[b >> 4], DIGITS[b & 15]};
}

} // namespace

std::string Hex(std::string_view text)
{
    std::string out;
    for (char c : text) {
        out += ByteHex(static_cast<uint8_t>(c));
    }
    return out;
}

std::string LpsHex(std::string_view text)
{
    std::string out;
    auto length = static_cast<uint32_t>(text.size());
    // Seven bits per byte, lowest first, with the top bit set while more follow: a length of 200
    // gives C8 01. The do-while makes an empty text still write its length, 00.
    do {
        uint8_t b = length & 0x7F;
        length >>= 7;
        if (length != 0) {
            b |= 0x80;
        }
        out += ByteHex(b);
    } while (length != 0);
    return out + Hex(text);
}

std::string Normalise(std::string_view hex)
{
    std::string out;
    for (char c : hex) {
        if (!std::isspace(static_cast<unsigned char>(c))) {
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

std::string ToHex(const std::vector<uint8_t>& bytes)
{
    std::string out;
    for (uint8_t b : bytes) {
        out += ByteHex(b);
    }
    return out;
}

std::vector<uint8_t> FromHex(std::string_view hex)
{
    const std::string clean = Normalise(hex);
    // Checked after whitespace is gone, so spacing between bytes does not matter.
    if (clean.size() % 2 != 0) {
        throw std::invalid_argument("odd hex");
    }
    std::vector<uint8_t> out;
    for (size_t i = 0; i < clean.size(); i += 2) {
        out.push_back(static_cast<uint8_t>(std::stoi(clean.substr(i, 2), nullptr, 16)));
    }
    return out;
}

std::string I32(int32_t value)
{
    const auto u = static_cast<uint32_t>(value);
    std::string out;
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first: 258 becomes 02010000, and -1 becomes FFFFFFFF.
        out += ByteHex(static_cast<uint8_t>(u >> (8 * i)));
    }
    return out;
}

} // namespace test::nrbf
