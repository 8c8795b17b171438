#pragma once
// Utf8: the one rule for text in streams (well-formed UTF-8: no overlong forms, surrogates or values
// beyond U+10FFFF). The reader refuses text that breaks it; the writer repairs such text first, so
// that every stream it writes reads back.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::nrbf {

class Utf8 {
public:
    Utf8() = delete;

    static bool Valid(std::string_view text);
    // The text with each ill-formed sequence (its longest start of a well-formed one, or else a single
    // byte) replaced by U+FFFD; well-formed text comes back unchanged.
    static std::string Repaired(std::string_view text);

private:
    // Length of the well-formed sequence at text[at], or 0 when it is ill-formed; then `bad` is the
    // number of bytes one replacement character stands for.
    static size_t Sequence(std::string_view text, size_t at, size_t& bad);
};

} // namespace platform::nrbf
