/*
 * Serialises an object graph into one byte buffer. Bodies supplied by the caller write the
 * records, and each object they refer to is queued under an id allocated at once, so a reference
 * comes before its object. The queue keeps records from nesting: one body ends before the next
 * starts. Tables of strings and class names already written turn repeats into short records, and
 * nulls in object arrays are held back until the next element or the array's end.
 */
#include "platform/nrbf/Writer.h"

#include <algorithm>
#include <cstring>

#include "platform/nrbf/Utf8.h"

namespace platform::nrbf {

Writer::Writer(std::string gameLibrary) : gameLibrary(std::move(gameLibrary)) {}

std::vector<uint8_t> Writer::Write(const Body& root)
{
    out.clear();
    out.reserve(64 * 1024);
    const int32_t rootId = nextId++;
    Record(RecordType::SERIALIZED_STREAM_HEADER);
    // The header's four numbers: the root's id, the header id, then major version 1 and minor
    // version 0.
    Int32(rootId);
    Int32(-1);
    Int32(1);
    Int32(0);
    root(*this, rootId);
    while (!queue.empty()) {
        // The entry leaves the queue before its body runs, since the body may queue further
        // objects; those join the back and are drained by this same loop.
        auto [id, body] = std::move(queue.front());
        queue.pop_front();
        body(*this, id);
    }
    Record(RecordType::MESSAGE_END);
    return std::move(out);
}

void Writer::Put(uint64_t value, int size)
{
    uint8_t bytes[8];
    for (int i = 0; i < size; ++i) {
        // Lowest byte first, whatever the byte order of the machine.
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
    out.insert(out.end(), bytes, bytes + size);
}

void Writer::Lps(std::string_view raw)
{
    const std::string text = Utf8::Repaired(raw);
    // The prefix counts the bytes of the repaired text, seven bits at a time, lowest group first,
    // with the top bit set while more follow: 300 becomes AC 02. The do loop gives an empty text
    // its single 0 byte.
    auto length = static_cast<uint32_t>(text.size());
    do {
        uint8_t b = length & 0x7F;
        length >>= 7;
        if (length != 0) {
            b |= 0x80;
        }
        Byte(b);
    } while (length != 0);
    out.insert(out.end(), text.begin(), text.end());
}

// Writes the library record at the current position on first use, so it must be called before the
// record that needs the id is begun; otherwise it would land in the middle of that record.
int32_t Writer::EnsureLibrary()
{
    if (libraryId == 0) {
        libraryId = nextId++;
        Record(RecordType::BINARY_LIBRARY);
        Int32(libraryId);
        Lps(gameLibrary);
    }
    return libraryId;
}

void Writer::Single(float value)
{
    uint32_t raw;
    std::memcpy(&raw, &value, sizeof raw);
    Put(raw, 4);
}

void Writer::DateTime(int64_t ticks, uint8_t kind)
{
    const int64_t clamped = std::clamp<int64_t>(ticks, 0, Format::MAX_TICKS);
    // The kind takes the top two bits and the ticks the rest; kind 1 sets bit 62.
    Put(static_cast<uint64_t>(clamped) | (static_cast<uint64_t>(kind & 3) << 62), 8);
}

void Writer::String(std::string_view text)
{
    // Nulls held back belong before this element, so they go out first.
    FlushNulls();
    // The reader refuses ill-formed UTF-8, so it is repaired here rather than written as it stands.
    const std::string value = Utf8::Repaired(text);
    // The key is the repaired text, so inputs that differ only before repair can share one record.
    const auto it = strings.find(value);
    if (it != strings.end()) {
        Record(RecordType::MEMBER_REFERENCE);
        Int32(it->second);
        return;
    }
    const int32_t id = nextId++;
    strings.emplace(value, id);
    Record(RecordType::BINARY_OBJECT_STRING);
    Int32(id);
    Lps(value);
}

void Writer::Null()
{
    // Only an object array may merge nulls into runs; elsewhere each null fills its own slot.
    if (inObjectArray) {
        ++pendingNulls;
        return;
    }
    Record(RecordType::OBJECT_NULL);
}

void Writer::FlushNulls()
{
    if (pendingNulls == 0) {
        return;
    }
    // Picks the shortest form: a run of 1 takes a plain null, 2 to 255 a one-byte count, and 256
    // or more a four-byte count.
    if (pendingNulls == 1) {
        Record(RecordType::OBJECT_NULL);
    } else if (pendingNulls < 256) {
        Record(RecordType::OBJECT_NULL_MULTIPLE_256);
        Byte(static_cast<uint8_t>(pendingNulls));
    } else {
        Record(RecordType::OBJECT_NULL_MULTIPLE);
        Int32(static_cast<int32_t>(pendingNulls));
    }
    pendingNulls = 0;
}

// Each call allocates a new id, so two calls for the same object write it twice.
void Writer::Reference(Body body)
{
    FlushNulls();
    const int32_t id = nextId++;
    Record(RecordType::MEMBER_REFERENCE);
    Int32(id);
    queue.emplace_back(id, std::move(body));
}

void Writer::TypeCode(const MemberLayout& member)
{
    Byte(static_cast<uint8_t>(member.type));
}

// Writes the extra data that some type codes need. The CLASS case uses libraryId as it stands, so
// EnsureLibrary must have run before the enclosing record began.
void Writer::TypeInfo(const MemberLayout& member)
{
    switch (member.type) {
    case BinaryType::PRIMITIVE:
    case BinaryType::PRIMITIVE_ARRAY:
        Byte(static_cast<uint8_t>(member.primitive));
        break;
    case BinaryType::SYSTEM_CLASS:
        Lps(member.className);
        break;
    case BinaryType::CLASS:
        Lps(member.className);
        Int32(libraryId);
        break;
    default:
        break;
    }
}

void Writer::BeginClass(int32_t id, std::string_view className, const std::function<ClassLayout()>& layout)
{
    const auto known = metadata.find(std::string(className));
    if (known != metadata.end()) {
        Record(RecordType::CLASS_WITH_ID);
        Int32(id);
        Int32(known->second);
        return;
    }
    const ClassLayout l = layout();
    // A system class needs the library too when one of its members is a library class, because
    // TypeInfo then writes the library's id.
    const bool usesLibrary = !l.systemClass || std::any_of(l.members.begin(), l.members.end(), [](const MemberLayout& m) {
        return m.type == BinaryType::CLASS;
    });
    if (usesLibrary) {
        EnsureLibrary();
    }
    // Later instances point to this first object's id to find their layout.
    metadata.emplace(std::string(className), id);
    Record(l.systemClass ? RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES : RecordType::CLASS_WITH_MEMBERS_AND_TYPES);
    Int32(id);
    Lps(l.name);
    Int32(static_cast<int32_t>(l.members.size()));
    for (const auto& m : l.members) {
        Lps(m.name);
    }
    // The format wants all names, then all type codes, then all extra type data, hence three
    // passes.
    for (const auto& m : l.members) {
        TypeCode(m);
    }
    for (const auto& m : l.members) {
        TypeInfo(m);
    }
    if (!l.systemClass) {
        Int32(libraryId);
    }
}

void Writer::Int32Array(int32_t id, std::span<const int32_t> values)
{
    Record(RecordType::ARRAY_SINGLE_PRIMITIVE);
    Int32(id);
    Int32(static_cast<int32_t>(values.size()));
    Byte(static_cast<uint8_t>(PrimitiveType::INT32));
    for (int32_t v : values) {
        Int32(v);
    }
}

void Writer::BeginArray(int32_t id, BinaryArrayType kind, std::span<const int32_t> lengths, const MemberLayout& elementType)
{
    if (elementType.type == BinaryType::CLASS) {
        EnsureLibrary();
    }
    Record(RecordType::BINARY_ARRAY);
    Int32(id);
    Byte(static_cast<uint8_t>(kind));
    Int32(static_cast<int32_t>(lengths.size()));
    for (int32_t length : lengths) {
        Int32(length);
    }
    TypeCode(elementType);
    TypeInfo(elementType);
    // Primitive elements are written raw, so only other element types collect nulls.
    inObjectArray = elementType.type != BinaryType::PRIMITIVE;
    pendingNulls = 0;
}

void Writer::EndArray()
{
    // Nulls at the end of the array have no later element to push them out.
    FlushNulls();
    inObjectArray = false;
}

} // namespace platform::nrbf
