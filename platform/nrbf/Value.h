#pragma once
// One member value or array element of a stream: null, an inline primitive or a reference to a
// record. Inline records in a value slot are stored as references to their own id.

#include <cstdint>
#include <cstring>

#include "platform/nrbf/Format.h"

namespace platform::nrbf {

struct Value {
    enum class Kind : uint8_t { NULL_VALUE, PRIMITIVE, REFERENCE };
    Kind kind = Kind::NULL_VALUE;
    PrimitiveType primitive = PrimitiveType::NONE;
    int32_t reference = 0;
    // The raw little-endian bits of a primitive, zero-extended (a Char holds its UTF-8 bytes).
    uint64_t bits = 0;

    bool IsNull() const { return kind == Kind::NULL_VALUE; }
    bool IsPrimitive() const { return kind == Kind::PRIMITIVE; }
    bool IsReference() const { return kind == Kind::REFERENCE; }

    int32_t AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
    int64_t AsInt64() const { return static_cast<int64_t>(bits); }
    bool AsBoolean() const { return bits != 0; }
    float AsSingle() const
    {
        const auto raw = static_cast<uint32_t>(bits);
        float f;
        std::memcpy(&f, &raw, sizeof f);
        return f;
    }
};

} // namespace platform::nrbf
