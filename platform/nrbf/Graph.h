#pragma once
// The record table of one stream: every class, array and string record by its object id, the class
// metadata they use and the libraries they name. The reader builds it; the schema binder reads it.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/nrbf/Format.h"

namespace platform::nrbf {

// One member value or array element: absent, null, an inline primitive or a reference to a record.
// Inline records in a value slot are stored as references to their own id.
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

struct MemberType {
    BinaryType binaryType = BinaryType::OBJECT;
    PrimitiveType primitive = PrimitiveType::NONE; // PRIMITIVE and PRIMITIVE_ARRAY
    std::string className;                         // SYSTEM_CLASS and CLASS
    int32_t libraryId = 0;                         // CLASS
};

struct ClassMeta {
    std::string name;
    bool systemClass = false;
    int32_t libraryId = 0; // 0 for system classes
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;

    // Index of the member, -1 when the class has none of that name.
    int MemberIndex(std::string_view member) const;
};

struct ClassObject {
    uint32_t metaIndex = 0;
    std::vector<Value> values;
};

struct ArrayObject {
    BinaryArrayType arrayType = BinaryArrayType::SINGLE;
    std::vector<int32_t> lengths;
    MemberType elementType;
    size_t count = 0;
    // Elements of a fixed-size primitive type, raw; other elements as values, null runs expanded.
    std::vector<uint8_t> raw;
    std::vector<Value> elements;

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

class Graph {
public:
    struct ReferenceSite {
        int32_t id;
        size_t offset;
    };

    int32_t rootId = 0;
    std::vector<Object> objects;
    std::vector<ClassMeta> metas;
    std::unordered_map<int32_t, std::string> libraries;
    // Every MemberReference, so that the resolver can point at the one that dangles.
    std::vector<ReferenceSite> references;

    const Object* Find(int32_t id) const;
    const Object* Root() const { return Find(rootId); }
    const ClassMeta& Meta(const ClassObject& object) const { return metas[object.metaIndex]; }
    // Library name of a class, "" for system classes.
    std::string_view LibraryOf(const ClassMeta& meta) const;

    // For the reader: claims a slot for an id when its record starts, so that nested records see it
    // taken; -1 when the id is already used.
    int64_t Reserve(int32_t id, size_t offset);
    void ReserveSpace(size_t count);

private:
    // Writers number objects densely from 1: those ids index a vector (slot + 1, 0 for none); ids
    // far beyond the record count go to the map, so a hostile id cannot claim memory.
    std::vector<uint32_t> dense;
    std::unordered_map<int32_t, uint32_t> index;
};

} // namespace platform::nrbf
