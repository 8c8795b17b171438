#pragma once
// Hex helpers for writing streams by hand in tests: "0C 02000000" + Hex("GameCode").

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace test::nrbf {

// The bytes of the text, as hex.
std::string Hex(std::string_view text);
// A length-prefixed string: 7-bit length then the bytes.
std::string LpsHex(std::string_view text);
// Hex without spaces, upper case.
std::string Normalise(std::string_view hex);
std::string ToHex(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> FromHex(std::string_view hex);
// Little-endian Int32 as hex.
std::string I32(int32_t value);

} // namespace test::nrbf
