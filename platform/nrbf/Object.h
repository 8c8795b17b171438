#pragma once
// One class, array or string record of a stream, by object id, with the node types it may hold.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "platform/nrbf/MemberType.h"
#include "platform/nrbf/Value.h"

namespace platform::nrbf {

struct ClassObject {
    uint32_t metaIndex = 0;
    std::vector<Value> values;
};

struct ArrayObject {
    BinaryArrayType arrayType = BinaryArrayType::SINGLE;
    std::vector<int32_t> lengths;
    MemberType elementType;
    size_t count = 0;
    // Elements of a fixed-size primitive type, raw.
    std::vector<uint8_t> raw;
    // Other elements: only those that are not null, in slot order. A null run claims slots without
    // costing memory, so what a stream claims cannot make the reader allocate.
    struct Element {
        size_t slot;
        Value value;
    };
    std::vector<Element> present;

    bool IsPrimitive() const { return elementType.binaryType == BinaryType::PRIMITIVE; }
    int Rank() const { return static_cast<int>(lengths.size()); }
    int32_t Int32At(size_t i) const
    {
        int32_t v;
        std::memcpy(&v, raw.data() + i * 4, 4);
        return v;
    }
    bool BooleanAt(size_t i) const { return raw[i] != 0; }
};

struct StringObject {
    std::string value;
};

struct Object {
    int32_t id = 0;
    size_t offset = 0; // of the record's type byte
    // monostate only while the reader is still parsing the record.
    std::variant<std::monostate, ClassObject, ArrayObject, StringObject> body;

    const ClassObject* AsClass() const { return std::get_if<ClassObject>(&body); }
    const ArrayObject* AsArray() const { return std::get_if<ArrayObject>(&body); }
    const StringObject* AsString() const { return std::get_if<StringObject>(&body); }
};

} // namespace platform::nrbf
