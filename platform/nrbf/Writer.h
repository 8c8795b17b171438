#pragma once
// Writes one object-graph stream: header, the root record, then every referenced object in
// first-reference order (a FIFO queue, breadth first), then MessageEnd. Ids are allocated from one
// counter (the root is 1), a class's second and later instances reuse its metadata through
// ClassWithId, equal strings are written once, and null runs in arrays are coalesced.

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/nrbf/ClassLayout.h"
#include "platform/nrbf/Format.h"

namespace platform::nrbf {

class Writer {
public:
    // Writes the record of one object; id is the id its references already carry.
    using Body = std::function<void(Writer&, int32_t id)>;

    explicit Writer(std::string gameLibrary);

    // The whole stream: the root body runs with id 1, then the queue drains.
    std::vector<uint8_t> Write(const Body& root);

    const std::string& GameLibrary() const { return gameLibrary; }

    // Starts a class record. layout is called only for the first instance of className; later
    // instances are written as ClassWithId. Member values follow, in layout order.
    void BeginClass(int32_t id, std::string_view className, const std::function<ClassLayout()>& layout);

    // Member values (and, inside a primitive array or grid, its raw elements).
    void Boolean(bool value) { Put(value ? 1 : 0, 1); }
    void Int32(int32_t value) { Put(static_cast<uint32_t>(value), 4); }
    void Int64(int64_t value) { Put(static_cast<uint64_t>(value), 8); }
    void Single(float value);
    // Ticks outside 0..Format::MAX_TICKS are clamped, so the file stays readable.
    void DateTime(int64_t ticks, uint8_t kind);
    void TimeSpan(int64_t ticks) { Int64(ticks); }
    // Ill-formed UTF-8 is written with U+FFFD in its place (see Utf8), so the stream always reads back.
    void String(std::string_view text);
    void Null();
    // Writes a MemberReference (or array element) to a new id and queues body to write the object.
    void Reference(Body body);

    // ArraySinglePrimitive of Int32.
    void Int32Array(int32_t id, std::span<const int32_t> values);
    // A BinaryArray. For a primitive element type the raw elements follow (Boolean(), Int32()...);
    // otherwise each element is Null() or Reference(). EndArray closes it.
    void BeginArray(int32_t id, BinaryArrayType kind, std::span<const int32_t> lengths, const MemberLayout& elementType);
    void EndArray();

private:
    std::string gameLibrary;
    std::vector<uint8_t> out;
    int32_t nextId = 1;
    int32_t libraryId = 0;
    std::unordered_map<std::string, int32_t> metadata;
    std::unordered_map<std::string, int32_t> strings;
    std::deque<std::pair<int32_t, Body>> queue;
    bool inObjectArray = false;
    int64_t pendingNulls = 0;

    void Put(uint64_t value, int size);
    void Byte(uint8_t value) { out.push_back(value); }
    void Lps(std::string_view text);
    void Record(RecordType type) { Byte(static_cast<uint8_t>(type)); }
    int32_t EnsureLibrary();
    void FlushNulls();
    void TypeCode(const MemberLayout& member);
    void TypeInfo(const MemberLayout& member);
};

} // namespace platform::nrbf
