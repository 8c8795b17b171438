#pragma once
// Record, member and primitive type codes of the object-graph stream format, and the names of the
// framework types the game's records use.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::nrbf {

enum class RecordType : uint8_t {
    SERIALIZED_STREAM_HEADER = 0,
    CLASS_WITH_ID = 1,
    SYSTEM_CLASS_WITH_MEMBERS = 2,
    CLASS_WITH_MEMBERS = 3,
    SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES = 4,
    CLASS_WITH_MEMBERS_AND_TYPES = 5,
    BINARY_OBJECT_STRING = 6,
    BINARY_ARRAY = 7,
    MEMBER_PRIMITIVE_TYPED = 8,
    MEMBER_REFERENCE = 9,
    OBJECT_NULL = 10,
    MESSAGE_END = 11,
    BINARY_LIBRARY = 12,
    OBJECT_NULL_MULTIPLE_256 = 13,
    OBJECT_NULL_MULTIPLE = 14,
    ARRAY_SINGLE_PRIMITIVE = 15,
    ARRAY_SINGLE_OBJECT = 16,
    ARRAY_SINGLE_STRING = 17,
};

enum class BinaryType : uint8_t {
    PRIMITIVE = 0,
    STRING = 1,
    OBJECT = 2,
    SYSTEM_CLASS = 3,
    CLASS = 4,
    OBJECT_ARRAY = 5,
    STRING_ARRAY = 6,
    PRIMITIVE_ARRAY = 7,
};

enum class PrimitiveType : uint8_t {
    NONE = 0,
    BOOLEAN = 1,
    BYTE = 2,
    CHAR = 3,
    DECIMAL = 5,
    DOUBLE = 6,
    INT16 = 7,
    INT32 = 8,
    INT64 = 9,
    SBYTE = 10,
    SINGLE = 11,
    TIME_SPAN = 12,
    DATE_TIME = 13,
    UINT16 = 14,
    UINT32 = 15,
    UINT64 = 16,
    NULL_VALUE = 17,
    STRING = 18,
};

enum class BinaryArrayType : uint8_t {
    SINGLE = 0,
    JAGGED = 1,
    RECTANGULAR = 2,
    SINGLE_OFFSET = 3,
    JAGGED_OFFSET = 4,
    RECTANGULAR_OFFSET = 5,
};

// Names and sizes shared by the reader, the writer and the schema layer.
class Format {
public:
    static constexpr std::string_view CORE_LIBRARY =
        "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
    static constexpr std::string_view BOOLEAN_GRID = "System.Boolean[,]";
    static constexpr std::string_view INT32_GRID = "System.Int32[,]";
    static constexpr std::string_view LIST_PREFIX = "System.Collections.Generic.List`1[[";
    // The last tick of year 9999; DateTime values above it are invalid.
    static constexpr int64_t MAX_TICKS = 3155378975999999999LL;
    static constexpr uint64_t TICKS_MASK = 0x3FFFFFFFFFFFFFFFULL;

    // "System.Collections.Generic.List`1[[<item>, <library>]]".
    static std::string ListName(std::string_view item, std::string_view library);
    static std::string Int32ListName() { return ListName("System.Int32", CORE_LIBRARY); }
    // True when the name is a List`1 of the given item type, whatever library it names.
    static bool IsListOf(std::string_view name, std::string_view item);
    // Bytes of one value of a fixed-size primitive, 0 for the variable-size ones (Char, Decimal)
    // and the invalid ones.
    static int PrimitiveSize(PrimitiveType type);
    // A primitive type that may stand for a member or an array element (not Null, String, 0 or 4).
    static bool IsValuePrimitive(uint8_t code);
    static const char* RecordName(uint8_t code);
    static const char* PrimitiveName(PrimitiveType type);
};

} // namespace platform::nrbf
