/*
 * Parses the bytes of an object-graph stream into a Graph. Run reads the header and then loops
 * over top-level records; ObjectRecord handles class, array and string records, whose members and
 * elements go through ValueRecord and back into ObjectRecord when one is nested, with the depth
 * passed down to bound the recursion. The helpers share one read position that only moves forward,
 * and ids are claimed in the Graph before contents are read. Faults are thrown with a byte offset
 * and become an Error in Reader::Read, which checks the references after the parse.
 */
#include "platform/nrbf/Reader.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "platform/nrbf/Resolver.h"
#include "platform/nrbf/Utf8.h"

namespace platform::nrbf {

namespace {

// Thrown inside the parser only; Read turns it into an Error.
struct ParseFailure {
    size_t offset;
    std::string message;
};

// One instance serves one stream: Run moves the graph out at its end, so afterwards only
// RootOffset is of use. The bytes and limits are not copied and must outlive the parser.
class Parser {
public:
    Parser(std::span<const uint8_t> bytes, const Limits& limits) : bytes(bytes), limits(limits) {}

    Graph Run()
    {
        if (bytes.size() > limits.maxInputBytes) {
            Fail(0, fmt::format("input of {} bytes is over the limit of {}", bytes.size(), limits.maxInputBytes));
        }
        // A class record takes at least 9 bytes; the guess only saves regrowth.
        graph.inputBytes = bytes.size();
        // Reserves one slot per 24 bytes, so 24,000 bytes give 1,000. More records than that still
        // fit, as the vectors grow.
        graph.ReserveSpace(std::min<size_t>(bytes.size() / 24, limits.maxRecords));
        if (U8() != static_cast<uint8_t>(RecordType::SERIALIZED_STREAM_HEADER)) {
            Fail(0, "the stream does not start with a SerializationHeader record");
        }
        rootOffset = pos;
        graph.rootId = I32();
        I32(); // header id: unused by object streams
        const size_t versionOffset = pos;
        const int32_t major = I32();
        const int32_t minor = I32();
        if (major != 1 || minor != 0) {
            Fail(versionOffset, fmt::format("unsupported format version {}.{}", major, minor));
        }
        for (;;) {
            if (pos >= bytes.size()) {
                Fail(pos, "end of input before MessageEnd");
            }
            // Taken before the type byte is read, so that messages and the object's stored offset
            // point at the start of the record.
            const size_t at = pos;
            const uint8_t type = U8();
            CountRecord(at);
            switch (static_cast<RecordType>(type)) {
            case RecordType::MESSAGE_END:
                // The only exit that is not a failure: input that just stops, even between two
                // records, is refused. Bytes after this record are not looked at.
                return std::move(graph);
            case RecordType::SERIALIZED_STREAM_HEADER:
                Fail(at, "a second SerializationHeader record");
            case RecordType::BINARY_LIBRARY:
                Library(at);
                break;
            case RecordType::CLASS_WITH_ID:
            case RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES:
            case RecordType::CLASS_WITH_MEMBERS_AND_TYPES:
            case RecordType::BINARY_OBJECT_STRING:
            case RecordType::BINARY_ARRAY:
            case RecordType::ARRAY_SINGLE_PRIMITIVE:
            case RecordType::ARRAY_SINGLE_OBJECT:
            case RecordType::ARRAY_SINGLE_STRING:
                ObjectRecord(type, at, 0);
                break;
            case RecordType::MEMBER_PRIMITIVE_TYPED:
            case RecordType::MEMBER_REFERENCE:
            case RecordType::OBJECT_NULL:
            case RecordType::OBJECT_NULL_MULTIPLE_256:
            case RecordType::OBJECT_NULL_MULTIPLE:
                Fail(at, fmt::format("{} record outside a value slot", Format::RecordName(type)));
            default:
                Unsupported(type, at);
            }
        }
    }

    size_t RootOffset() const { return rootOffset; }

private:
    std::span<const uint8_t> bytes;
    const Limits& limits;
    size_t pos = 0;
    size_t rootOffset = 0;
    size_t records = 0;
    // Runs across the whole stream, so that many small arrays are held to a limit just as one big
    // array is.
    int64_t totalElements = 0;
    Graph graph;

    [[noreturn]] static void Fail(size_t offset, std::string message) { throw ParseFailure{offset, std::move(message)}; }

    [[noreturn]] static void Unsupported(uint8_t type, size_t at)
    {
        // Without member types the sizes of the values that follow cannot be told, so parsing
        // cannot go on.
        if (type == 2 || type == 3) {
            Fail(at, fmt::format("{} record without member types is not supported", Format::RecordName(type)));
        }
        Fail(at, fmt::format("unsupported record type {} ({})", type, Format::RecordName(type)));
    }

    void CountRecord(size_t at)
    {
        if (++records > limits.maxRecords) {
            Fail(at, fmt::format("more than {} records", limits.maxRecords));
        }
    }

    void Need(size_t count)
    {
        // pos is never past the end, so the subtraction cannot wrap, while pos + count could for a
        // huge count.
        if (bytes.size() - pos < count) {
            Fail(pos, fmt::format("truncated: {} bytes needed, {} left", count, bytes.size() - pos));
        }
    }

    uint8_t U8()
    {
        Need(1);
        return bytes[pos++];
    }

    // Assembles 1 to 8 little-endian bytes whatever the host's byte order: 2C 01 00 00 gives 0x2C
    // + (0x01 << 8) = 300. A larger size would shift past 64 bits.
    uint64_t Raw(int size)
    {
        Need(static_cast<size_t>(size));
        uint64_t v = 0;
        for (int i = 0; i < size; ++i) {
            v |= static_cast<uint64_t>(bytes[pos + static_cast<size_t>(i)]) << (8 * i);
        }
        pos += static_cast<size_t>(size);
        return v;
    }

    // FF FF FF FF becomes -1, so callers must check ids, counts and lengths for negative values.
    int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Raw(4))); }

    // The length prefix comes in 7-bit groups, lowest first, with the high bit set when another
    // byte follows: AC 02 gives 0x2C + (2 << 7) = 300. It is tested against the limit and the
    // bytes left before the string is built, so a false length allocates nothing.
    std::string String(bool isName)
    {
        const size_t at = pos;
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            if (i == 5) {
                Fail(at, "string length field longer than 5 bytes");
            }
            const uint8_t b = U8();
            // Four bytes carry 28 bits, so the fifth may add just 3 more to stay within 31.
            if (i == 4 && b > 0x07) {
                Fail(at, "string length over 2^31-1");
            }
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) {
                break;
            }
        }
        if (length > limits.maxStringBytes) {
            Fail(at, fmt::format("string of {} bytes is over the limit of {}", length, limits.maxStringBytes));
        }
        Need(length);
        std::string text(reinterpret_cast<const char*>(bytes.data() + pos), length);
        pos += length;
        if (!Utf8::Valid(text)) {
            Fail(at, isName ? "invalid UTF-8 in a name" : "invalid UTF-8 in a string value");
        }
        return text;
    }

    struct NewObject {
        int32_t id;
        size_t slot;
    };

    // Claims the id before the rest of the record is read, which makes a nested record with the
    // same id a duplicate. Negative ids are accepted here, though a MemberReference cannot name
    // them.
    NewObject NewId(size_t at)
    {
        const int32_t id = I32();
        if (id == 0) {
            Fail(at, "object id 0");
        }
        const int64_t slot = graph.Reserve(id, at);
        if (slot < 0) {
            Fail(at, fmt::format("duplicate object id {}", id));
        }
        return {id, static_cast<size_t>(slot)};
    }

    // Slots are indices: the object vector grows while nested records are parsed.
    template <class Body>
    int32_t Finish(const NewObject& object, Body body)
    {
        graph.objects[object.slot].body = std::move(body);
        return object.id;
    }

    void Library(size_t at)
    {
        const int32_t id = I32();
        std::string name = String(true);
        // 0 is the library id that system classes carry in ClassMeta, so no library may take it.
        if (id == 0) {
            Fail(at, "library id 0");
        }
        // emplace leaves an existing entry alone, and failing here keeps a library from changing
        // its name under classes already read.
        if (!graph.libraries.emplace(id, std::move(name)).second) {
            Fail(at, fmt::format("duplicate library id {}", id));
        }
    }

    void KnownLibrary(int32_t id, size_t at)
    {
        if (graph.libraries.find(id) == graph.libraries.end()) {
            Fail(at, fmt::format("library id {} is not defined before its use", id));
        }
    }

    PrimitiveType ValuePrimitive(size_t at)
    {
        const uint8_t code = U8();
        if (!Format::IsValuePrimitive(code)) {
            Fail(at, fmt::format("invalid primitive type {}", code));
        }
        return static_cast<PrimitiveType>(code);
    }

    // AdditionalInfo of one BinaryTypeEnum, into type.
    void AdditionalInfo(MemberType& type)
    {
        // What follows depends on binaryType, which the caller must have set already; the string
        // and object types and arrays of them carry nothing more.
        const size_t at = pos;
        switch (type.binaryType) {
        case BinaryType::PRIMITIVE:
        case BinaryType::PRIMITIVE_ARRAY:
            type.primitive = ValuePrimitive(at);
            break;
        case BinaryType::SYSTEM_CLASS:
            type.className = String(true);
            if (type.className.empty()) {
                Fail(at, "empty class name");
            }
            break;
        case BinaryType::CLASS:
            type.className = String(true);
            if (type.className.empty()) {
                Fail(at, "empty class name");
            }
            type.libraryId = I32();
            KnownLibrary(type.libraryId, at);
            break;
        default:
            break;
        }
    }

    BinaryType BinaryTypeCode(size_t at)
    {
        const uint8_t code = U8();
        if (code > 7) {
            Fail(at, fmt::format("invalid member type {}", code));
        }
        return static_cast<BinaryType>(code);
    }

    // One primitive value of the given type, as raw bits.
    uint64_t Primitive(PrimitiveType type)
    {
        const size_t at = pos;
        switch (type) {
        case PrimitiveType::CHAR: {
            // The lead byte tells how many bytes follow: 0xC3 has the form 110xxxxx, so one more
            // is read, and C3 A9 is packed as 0xC3A9 with the first byte highest. pos is already
            // one past the lead, so the text starts at the saved offset and spans extra + 1 bytes.
            const uint8_t lead = U8();
            int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
            if (extra < 0) {
                Fail(at, "invalid UTF-8 in a Char");
            }
            Need(static_cast<size_t>(extra));
            const std::string_view text(reinterpret_cast<const char*>(bytes.data() + at), static_cast<size_t>(extra) + 1);
            if (!Utf8::Valid(text)) {
                Fail(at, "invalid UTF-8 in a Char");
            }
            pos += static_cast<size_t>(extra);
            uint64_t encoded = 0;
            for (char c : text) {
                encoded = (encoded << 8) | static_cast<uint8_t>(c);
            }
            return encoded;
        }
        case PrimitiveType::DECIMAL:
            // The text is read to move past it and is checked as UTF-8 only; the returned bits are
            // 0 whatever number it held.
            String(false);
            return 0;
        case PrimitiveType::DATE_TIME: {
            const uint64_t raw = Raw(8);
            // The mask drops the top two bits, which hold the kind, and leaves 62 bits of ticks,
            // so the cast to signed cannot turn negative. The raw value returned keeps both parts.
            if (static_cast<int64_t>(raw & Format::TICKS_MASK) > Format::MAX_TICKS) {
                Fail(at, "DateTime ticks beyond year 9999");
            }
            return raw;
        }
        default: {
            const int size = Format::PrimitiveSize(type);
            if (size == 0) {
                Fail(at, fmt::format("invalid primitive type {}", static_cast<int>(type)));
            }
            return Raw(size);
        }
        }
    }

    void CheckDepth(int depth, size_t at)
    {
        // Depth 0 is the top level, so the default limit of 32 allows 33 levels. Each level costs
        // a chain of C++ calls, and this bound keeps the input from exhausting the stack.
        if (depth > limits.maxNestingDepth) {
            Fail(at, fmt::format("records nested deeper than {}", limits.maxNestingDepth));
        }
    }

    // A record in a value slot. slotsLeft >= 0 inside arrays (null runs allowed), -1 for members.
    // Returns the value and, through run, how many slots it fills.
    Value ValueRecord(int depth, int64_t slotsLeft, int64_t& run)
    {
        run = 1;
        size_t at = pos;
        uint8_t type = U8();
        CountRecord(at);
        Value v;
        if (type == static_cast<uint8_t>(RecordType::BINARY_LIBRARY)) {
            // Allowed just before the record that uses it.
            Library(at);
            // From here on the offset and type describe the record after the library, so its
            // object gets its own offset and not the library's. Just one library may precede a
            // value: a second one lands in the default below.
            at = pos;
            type = U8();
            CountRecord(at);
            switch (static_cast<RecordType>(type)) {
            case RecordType::CLASS_WITH_MEMBERS_AND_TYPES:
            case RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES:
            case RecordType::CLASS_WITH_ID:
            case RecordType::BINARY_ARRAY:
                break;
            default:
                Fail(at, "BinaryLibrary in a value slot not followed by the record that uses it");
            }
        }
        switch (static_cast<RecordType>(type)) {
        case RecordType::OBJECT_NULL:
            return v;
        case RecordType::OBJECT_NULL_MULTIPLE_256:
        case RecordType::OBJECT_NULL_MULTIPLE: {
            if (slotsLeft < 0) {
                Fail(at, "null run outside an array");
            }
            // The short form holds its count in one byte, so up to 255; the long one is signed,
            // hence the test for values below 1.
            const int64_t count = type == static_cast<uint8_t>(RecordType::OBJECT_NULL_MULTIPLE_256) ? U8() : I32();
            if (count <= 0) {
                Fail(at, fmt::format("null run of {}", count));
            }
            // With 10 slots and 3 filled, slotsLeft is 7 and a run of 8 is refused. This makes the
            // loop in Elements end exactly on its count.
            if (count > slotsLeft) {
                Fail(at, fmt::format("null run of {} with only {} array slots left", count, slotsLeft));
            }
            run = count;
            return v;
        }
        case RecordType::MEMBER_REFERENCE: {
            const int32_t id = I32();
            if (id <= 0) {
                Fail(at, fmt::format("reference to invalid id {}", id));
            }
            // The target may come later in the stream, so it is not looked up here; the site is
            // kept for the resolver.
            graph.references.push_back({id, at});
            v.kind = Value::Kind::REFERENCE;
            v.reference = id;
            return v;
        }
        case RecordType::MEMBER_PRIMITIVE_TYPED:
            v.kind = Value::Kind::PRIMITIVE;
            v.primitive = ValuePrimitive(pos);
            v.bits = Primitive(v.primitive);
            return v;
        case RecordType::CLASS_WITH_ID:
        case RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES:
        case RecordType::CLASS_WITH_MEMBERS_AND_TYPES:
        case RecordType::BINARY_OBJECT_STRING:
        case RecordType::BINARY_ARRAY:
        case RecordType::ARRAY_SINGLE_PRIMITIVE:
        case RecordType::ARRAY_SINGLE_OBJECT:
        case RecordType::ARRAY_SINGLE_STRING:
            // A nested record is stored in the graph like a top-level one and the slot gets just
            // its id, so users of the graph see inline objects and references alike.
            v.kind = Value::Kind::REFERENCE;
            v.reference = ObjectRecord(type, at, depth + 1);
            return v;
        case RecordType::MESSAGE_END:
            Fail(at, "MessageEnd inside an unfinished object");
        case RecordType::SERIALIZED_STREAM_HEADER:
            Fail(at, "a SerializationHeader record inside an object");
        default:
            Unsupported(type, at);
        }
    }

    Value MemberValue(const MemberType& type, int depth)
    {
        // Primitive members stand in the stream as bare bytes with no record type in front;
        // reading them through ValueRecord would take data for a type byte.
        if (type.binaryType == BinaryType::PRIMITIVE) {
            Value v;
            v.kind = Value::Kind::PRIMITIVE;
            v.primitive = type.primitive;
            v.bits = Primitive(type.primitive);
            return v;
        }
        int64_t run;
        return ValueRecord(depth, -1, run);
    }

    // Parses a class, array or string record whose type byte was read; returns its id.
    int32_t ObjectRecord(uint8_t type, size_t at, int depth)
    {
        CheckDepth(depth, at);
        switch (static_cast<RecordType>(type)) {
        case RecordType::BINARY_OBJECT_STRING: {
            const NewObject object = NewId(at);
            StringObject s;
            s.value = String(false);
            return Finish(object, std::move(s));
        }
        case RecordType::CLASS_WITH_ID:
            return ClassWithId(at, depth);
        case RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES:
        case RecordType::CLASS_WITH_MEMBERS_AND_TYPES:
            return ClassWithTypes(type == static_cast<uint8_t>(RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES), at, depth);
        case RecordType::BINARY_ARRAY:
            return BinaryArray(at, depth);
        case RecordType::ARRAY_SINGLE_PRIMITIVE: {
            const NewObject object = NewId(at);
            ArrayObject array;
            const int32_t length = Length(at);
            array.lengths = {length};
            array.elementType.binaryType = BinaryType::PRIMITIVE;
            array.elementType.primitive = ValuePrimitive(pos);
            Elements(array, at, depth);
            return Finish(object, std::move(array));
        }
        case RecordType::ARRAY_SINGLE_OBJECT:
        case RecordType::ARRAY_SINGLE_STRING: {
            const NewObject object = NewId(at);
            // Built apart and stored by Finish, since nested elements may move the object vector;
            // until then the claimed slot has an empty body.
            ArrayObject array;
            array.lengths = {Length(at)};
            array.elementType.binaryType =
                type == static_cast<uint8_t>(RecordType::ARRAY_SINGLE_OBJECT) ? BinaryType::OBJECT : BinaryType::STRING;
            Elements(array, at, depth);
            return Finish(object, std::move(array));
        }
        default:
            Unsupported(type, at);
        }
    }

    int32_t Length(size_t at)
    {
        const int32_t length = I32();
        if (length < 0) {
            Fail(at, fmt::format("negative array length {}", length));
        }
        return length;
    }

    int32_t ClassWithTypes(bool system, size_t at, int depth)
    {
        const NewObject object = NewId(at);
        ClassMeta meta;
        meta.systemClass = system;
        meta.name = String(true);
        if (meta.name.empty()) {
            Fail(at, "empty class name");
        }
        const int32_t count = I32();
        // Bounded before the reserve, so that a false count cannot claim memory; a class with 0
        // members is allowed.
        if (count < 0 || count > limits.maxMembers) {
            Fail(at, fmt::format("member count {} outside 0..{}", count, limits.maxMembers));
        }
        meta.memberNames.reserve(static_cast<size_t>(count));
        std::unordered_set<std::string_view> seen;
        for (int32_t i = 0; i < count; ++i) {
            meta.memberNames.push_back(String(true));
        }
        // Runs once the list is complete, since the views in seen point into these strings.
        // Duplicates are refused because ClassMeta::MemberIndex would find only the first.
        for (const auto& name : meta.memberNames) {
            if (!seen.insert(name).second) {
                Fail(at, fmt::format("duplicate member name \"{}\" in class {}", name, meta.name));
            }
        }
        meta.memberTypes.resize(static_cast<size_t>(count));
        // The stream holds all the type codes first and then all the additional info, so two
        // passes are needed.
        for (auto& t : meta.memberTypes) {
            t.binaryType = BinaryTypeCode(pos);
        }
        for (auto& t : meta.memberTypes) {
            AdditionalInfo(t);
        }
        if (!system) {
            const size_t libAt = pos;
            meta.libraryId = I32();
            KnownLibrary(meta.libraryId, libAt);
        }
        if (graph.metas.size() >= limits.maxClasses) {
            Fail(at, fmt::format("more than {} class descriptions", limits.maxClasses));
        }
        // Stored before the values are read, so that a nested ClassWithId can already share this
        // description.
        const auto metaIndex = static_cast<uint32_t>(graph.metas.size());
        graph.metas.push_back(std::move(meta));
        return ClassValues(object, metaIndex, depth);
    }

    int32_t ClassWithId(size_t at, int depth)
    {
        const NewObject object = NewId(at);
        const int32_t metaId = I32();
        // metaId is the object id of a class record, not a class number. The source may still be
        // open, as with a node nested in a node of the same class, or be a ClassWithId itself,
        // since each carries its metaIndex. A record naming itself fails, because its slot has no
        // class body yet.
        const Object* source = graph.Find(metaId);
        const ClassObject* sourceClass = source != nullptr ? source->AsClass() : nullptr;
        if (sourceClass == nullptr) {
            Fail(at, fmt::format("ClassWithId names metadata {} that is not an earlier class record", metaId));
        }
        return ClassValues(object, sourceClass->metaIndex, depth);
    }

    int32_t ClassValues(const NewObject& object, uint32_t metaIndex, int depth)
    {
        // Known as a class from here on, so that nested records may reuse its metadata.
        graph.objects[object.slot].body = ClassObject{metaIndex, {}};
        const size_t count = graph.metas[metaIndex].memberTypes.size();
        std::vector<Value> values;
        values.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            const MemberType& type = graph.metas[metaIndex].memberTypes[i];
            if (type.binaryType == BinaryType::PRIMITIVE) {
                // Reading a primitive adds no metadata, so the reference stays valid and copying
                // the type with its string is spared.
                values.push_back(MemberValue(type, depth));
            } else {
                // The metadata vector may grow while nested records are parsed.
                const MemberType copy = type;
                values.push_back(MemberValue(copy, depth));
            }
        }
        // The slot is looked up anew because nested records may have moved the objects. It still
        // holds the ClassObject set above, as no other record can claim this id.
        std::get<ClassObject>(graph.objects[object.slot].body).values = std::move(values);
        return object.id;
    }

    int32_t BinaryArray(size_t at, int depth)
    {
        const NewObject object = NewId(at);
        ArrayObject array;
        const uint8_t kind = U8();
        if (kind > 5) {
            Fail(at, fmt::format("invalid array kind {}", kind));
        }
        array.arrayType = static_cast<BinaryArrayType>(kind);
        const int32_t rank = I32();
        if (rank < 1 || rank > 2) {
            Fail(at, fmt::format("array rank {} outside 1..2", rank));
        }
        const bool rectangular =
            array.arrayType == BinaryArrayType::RECTANGULAR || array.arrayType == BinaryArrayType::RECTANGULAR_OFFSET;
        if (!rectangular && rank != 1) {
            Fail(at, fmt::format("single or jagged array of rank {}", rank));
        }
        for (int32_t i = 0; i < rank; ++i) {
            array.lengths.push_back(Length(at));
        }
        if (kind >= 3) {
            // Kinds 3 to 5 are kinds 0 to 2 with lower bounds added, one per dimension. Once all
            // are known to be 0 the kind is reduced, for example 5 to 2 (RECTANGULAR), so users of
            // the array meet just the first three.
            for (int32_t i = 0; i < rank; ++i) {
                if (I32() != 0) {
                    Fail(at, "array with a non-zero lower bound");
                }
            }
            array.arrayType = static_cast<BinaryArrayType>(kind - 3);
        }
        array.elementType.binaryType = BinaryTypeCode(pos);
        AdditionalInfo(array.elementType);
        Elements(array, at, depth);
        return Finish(object, std::move(array));
    }

    void Elements(ArrayObject& array, size_t at, int depth)
    {
        // The product is tested after each factor: 2,000 by 1,000 gives 2,000,000, over the
        // default limit of 1,048,576. For 0 by 5 the count is 0 and no element is read.
        int64_t count = 1;
        for (int32_t length : array.lengths) {
            count *= length; // at most two factors below 2^31: no overflow in 64 bits
            if (count > limits.maxArrayElements) {
                Fail(at, fmt::format("array of more than {} elements", limits.maxArrayElements));
            }
        }
        totalElements += count;
        if (totalElements > limits.maxTotalElements) {
            Fail(at, fmt::format("arrays of more than {} elements in all", limits.maxTotalElements));
        }
        array.count = static_cast<size_t>(count);
        if (array.IsPrimitive()) {
            const PrimitiveType type = array.elementType.primitive;
            const int size = Format::PrimitiveSize(type);
            if (size > 0) {
                // Before any allocation: the elements must all be there.
                const auto total = static_cast<uint64_t>(count) * static_cast<uint64_t>(size);
                if (total > bytes.size() - pos) {
                    Fail(at, fmt::format("array of {} {} values is longer than the {} bytes left", count,
                                         Format::PrimitiveName(type), bytes.size() - pos));
                }
                array.raw.assign(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                                 bytes.begin() + static_cast<std::ptrdiff_t>(pos + total));
                if (type == PrimitiveType::DATE_TIME) {
                    for (int64_t i = 0; i < count; ++i) {
                        uint64_t raw;
                        std::memcpy(&raw, array.raw.data() + i * 8, 8);
                        if (static_cast<int64_t>(raw & Format::TICKS_MASK) > Format::MAX_TICKS) {
                            // pos still marks the array's first element here, as it moves past the
                            // data only after this loop.
                            Fail(pos + static_cast<size_t>(i) * 8, "DateTime ticks beyond year 9999");
                        }
                    }
                }
                pos += total;
            } else {
                // Char and Decimal: at least one byte each; validated and not kept.
                if (static_cast<uint64_t>(count) > bytes.size() - pos) {
                    Fail(at, "array longer than the bytes left");
                }
                // raw stays empty although count is set, so code using such an array must look at
                // the element type before indexing.
                for (int64_t i = 0; i < count; ++i) {
                    Primitive(type);
                }
            }
            return;
        }
        // Only what the input holds is stored: each element kept took at least one record.
        int64_t slot = 0;
        while (slot < count) {
            int64_t run;
            const Value v = ValueRecord(depth, count - slot, run);
            // Null slots leave a gap in present: a value, a null run of 8 and another value fill
            // 10 slots and store slots 0 and 9. A run of 1 may be a value or a null, hence both
            // tests.
            if (run == 1 && !v.IsNull()) {
                array.present.push_back({static_cast<size_t>(slot), v});
            }
            slot += run;
        }
    }
};

} // namespace

Expected<Graph> Reader::Read(std::span<const uint8_t> bytes) const
{
    try {
        Parser parser(bytes, limits);
        Graph graph = parser.Run();
        // Runs once the whole graph is there, since references may point forward. RootOffset
        // returns a number kept in the parser, which moving the graph out left intact.
        if (auto error = Resolver::Check(graph, parser.RootOffset())) {
            return *error;
        }
        return graph;
    } catch (const ParseFailure& failure) {
        // ParseFailure does not derive from std::exception, so the general handler below would
        // miss it.
        return Error{failure.offset, failure.message};
    } catch (const std::bad_alloc&) {
        return Error{0, "out of memory while reading the stream"};
    } catch (const std::exception& e) {
        return Error{0, std::string("unexpected failure while reading the stream: ") + e.what()};
    }
}

} // namespace platform::nrbf
