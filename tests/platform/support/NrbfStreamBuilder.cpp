/*
 * Writes binary record streams for tests into one growing byte vector. The free functions make
 * member descriptions whose extra type information is held as hex text, and Class writes them out
 * as a record head. Each record method chains the primitive writers, which append at the end, so
 * the order of calls is the order of bytes. Nothing checks ids, counts or the order of records, so
 * a test can build a damaged stream as easily as a sound one.
 */
#include "tests/platform/support/NrbfStreamBuilder.h"

#include "platform/nrbf/Format.h"
#include "tests/platform/support/NrbfBytes.h"

namespace test::nrbf {

namespace {

std::string ByteHex(uint8_t b)
{
    return ToHex({b});
}

} // namespace

MemberSpec Prim(std::string name, uint8_t primitive)
{
    return {std::move(name), 0, ByteHex(primitive)};
}

MemberSpec Str(std::string name)
{
    return {std::move(name), 1, ""};
}

MemberSpec Obj(std::string name)
{
    return {std::move(name), 2, ""};
}

MemberSpec SysClass(std::string name, std::string_view className)
{
    return {std::move(name), 3, LpsHex(className)};
}

MemberSpec Cls(std::string name, std::string_view className, int32_t library)
{
    return {std::move(name), 4, LpsHex(className) + test::nrbf::I32(library)};
}

MemberSpec PrimArray(std::string name, uint8_t primitive)
{
    return {std::move(name), 7, ByteHex(primitive)};
}

StreamBuilder& StreamBuilder::Header(int32_t root, int32_t major, int32_t minor)
{
    return U8(0).I32(root).I32(-1).I32(major).I32(minor);
}

StreamBuilder& StreamBuilder::Library(int32_t id, std::string_view name)
{
    return U8(12).I32(id).Lps(name);
}

StreamBuilder& StreamBuilder::Class(int32_t id, std::string_view name, const std::vector<MemberSpec>& members, int32_t library)
{
    // Record type 5 carries a library id at its end, type 4 has none.
    U8(library != 0 ? 5 : 4).I32(id).Lps(name).I32(static_cast<int32_t>(members.size()));
    for (const auto& m : members) {
        Lps(m.name);
    }
    // Names, type bytes and extra information go out as three separate runs, not member by member.
    // Str and Obj members have empty infoHex and add nothing to the third run.
    for (const auto& m : members) {
        U8(m.type);
    }
    for (const auto& m : members) {
        Hex(m.infoHex);
    }
    if (library != 0) {
        I32(library);
    }
    return *this;
}

StreamBuilder& StreamBuilder::ClassWithId(int32_t id, int32_t metadataId)
{
    return U8(1).I32(id).I32(metadataId);
}

StreamBuilder& StreamBuilder::Ref(int32_t id)
{
    return U8(9).I32(id);
}

StreamBuilder& StreamBuilder::Null()
{
    return U8(10);
}

StreamBuilder& StreamBuilder::String(int32_t id, std::string_view value)
{
    return U8(6).I32(id).Lps(value);
}

StreamBuilder& StreamBuilder::Int32Array(int32_t id, const std::vector<int32_t>& values)
{
    U8(15).I32(id).I32(static_cast<int32_t>(values.size())).U8(8);
    for (int32_t v : values) {
        I32(v);
    }
    return *this;
}

StreamBuilder& StreamBuilder::Int32ListHead(int32_t id, int32_t itemsId, int32_t size)
{
    const std::string name = platform::nrbf::Format::Int32ListName();
    // The three values follow the head in member order. The array is not written here: the caller
    // adds it under itemsId, and size need not match its length.
    return Class(id, name, {PrimArray("_items", 8), Prim("_size", 8), Prim("_version", 8)}, 0).Ref(itemsId).I32(size).I32(0);
}

StreamBuilder& StreamBuilder::U8(uint8_t value)
{
    bytes.push_back(value);
    return *this;
}

StreamBuilder& StreamBuilder::I32(int32_t value)
{
    for (int i = 0; i < 4; ++i) {
        // Low byte first whatever the host's byte order: 258 gives 02 01 00 00. The unsigned cast
        // makes -1 four FF bytes.
        bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
    }
    return *this;
}

StreamBuilder& StreamBuilder::I64(int64_t value)
{
    for (int i = 0; i < 8; ++i) {
        bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
    }
    return *this;
}

StreamBuilder& StreamBuilder::Lps(std::string_view text)
{
    return Hex(LpsHex(text));
}

StreamBuilder& StreamBuilder::Hex(std::string_view hex)
{
    const auto more = FromHex(hex);
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
}

StreamBuilder& StreamBuilder::End()
{
    return U8(11);
}

} // namespace test::nrbf
