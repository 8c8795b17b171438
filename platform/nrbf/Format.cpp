/*
 * Builds and recognises generic list names, gives the sizes of primitives and turns type codes
 * into text for messages. The name tables are indexed by the code itself, so their order must
 * follow the enums.
 */
#include "platform/nrbf/Format.h"

namespace platform::nrbf {

std::string Format::ListName(std::string_view item, std::string_view library)
{
    std::string name(LIST_PREFIX);
    name += item;
    name += ", ";
    name += library;
    name += "]]";
    return name;
}

// Matching the item as a prefix alone would accept longer names. For item System.Int32, a name
// going on with "System.Int32X]]" leaves "X]]", which is neither "]]" nor a comma with a library
// and "]]", and is refused.
bool Format::IsListOf(std::string_view name, std::string_view item)
{
    if (name.substr(0, LIST_PREFIX.size()) != LIST_PREFIX) {
        return false;
    }
    name.remove_prefix(LIST_PREFIX.size());
    if (name.substr(0, item.size()) != item) {
        return false;
    }
    name.remove_prefix(item.size());
    // Either a library follows or the name ends there.
    return (name.size() >= 2 && name[0] == ',' && name.substr(name.size() - 2) == "]]") || name == "]]";
}

int Format::PrimitiveSize(PrimitiveType type)
{
    switch (type) {
    case PrimitiveType::BOOLEAN:
    case PrimitiveType::BYTE:
    case PrimitiveType::SBYTE:
        return 1;
    case PrimitiveType::INT16:
    case PrimitiveType::UINT16:
        return 2;
    case PrimitiveType::INT32:
    case PrimitiveType::UINT32:
    case PrimitiveType::SINGLE:
        return 4;
    case PrimitiveType::DOUBLE:
    case PrimitiveType::INT64:
    case PrimitiveType::UINT64:
    case PrimitiveType::TIME_SPAN:
    case PrimitiveType::DATE_TIME:
        return 8;
    // The parser takes 0 as the sign to read an array's values one at a time, or to refuse the
    // type.
    default:
        return 0;
    }
}

bool Format::IsValuePrimitive(uint8_t code)
{
    return code >= 1 && code <= 16 && code != 4;
}

const char* Format::RecordName(uint8_t code)
{
    static const char* const names[] = {"SerializationHeader", "ClassWithId", "SystemClassWithMembers",
        "ClassWithMembers", "SystemClassWithMembersAndTypes", "ClassWithMembersAndTypes", "BinaryObjectString",
        "BinaryArray", "MemberPrimitiveTyped", "MemberReference", "ObjectNull", "MessageEnd", "BinaryLibrary",
        "ObjectNullMultiple256", "ObjectNullMultiple", "ArraySinglePrimitive", "ArraySingleObject",
        "ArraySingleString", "record 18", "record 19", "record 20", "MethodCall", "MethodReturn"};
    // Codes past the table's 23 names get the fallback, so a raw byte from the stream may be
    // passed in.
    return code < sizeof(names) / sizeof(names[0]) ? names[code] : "unknown record";
}

const char* Format::PrimitiveName(PrimitiveType type)
{
    static const char* const names[] = {"none", "Boolean", "Byte", "Char", "unused", "Decimal", "Double", "Int16",
        "Int32", "Int64", "SByte", "Single", "TimeSpan", "DateTime", "UInt16", "UInt32", "UInt64", "Null", "String"};
    const auto code = static_cast<uint8_t>(type);
    return code < sizeof(names) / sizeof(names[0]) ? names[code] : "unknown";
}

} // namespace platform::nrbf
