#pragma once
// Builds streams record by record for tests that need layouts the writer never produces (inline
// objects, forward references, extra members) or damaged ones.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace test::nrbf {

struct MemberSpec {
    std::string name;
    uint8_t type;         // BinaryTypeEnum
    std::string infoHex;  // AdditionalInfo bytes
};

MemberSpec Prim(std::string name, uint8_t primitive);
MemberSpec Str(std::string name);
MemberSpec Obj(std::string name);
MemberSpec SysClass(std::string name, std::string_view className);
MemberSpec Cls(std::string name, std::string_view className, int32_t library);
MemberSpec PrimArray(std::string name, uint8_t primitive);

class StreamBuilder {
public:
    StreamBuilder& Header(int32_t root = 1, int32_t major = 1, int32_t minor = 0);
    StreamBuilder& Library(int32_t id, std::string_view name);
    // A ClassWithMembersAndTypes (library != 0) or SystemClassWithMembersAndTypes (library 0) head;
    // the values follow through the other calls.
    StreamBuilder& Class(int32_t id, std::string_view name, const std::vector<MemberSpec>& members, int32_t library);
    StreamBuilder& ClassWithId(int32_t id, int32_t metadataId);
    StreamBuilder& Ref(int32_t id);
    StreamBuilder& Null();
    StreamBuilder& String(int32_t id, std::string_view value);
    StreamBuilder& Int32Array(int32_t id, const std::vector<int32_t>& values);
    // The Int32 List head (SystemClass record) with _items referring to itemsId; size, version 0.
    StreamBuilder& Int32ListHead(int32_t id, int32_t itemsId, int32_t size);
    StreamBuilder& U8(uint8_t value);
    StreamBuilder& I32(int32_t value);
    StreamBuilder& I64(int64_t value);
    StreamBuilder& Lps(std::string_view text);
    StreamBuilder& Hex(std::string_view hex);
    StreamBuilder& End();

    const std::vector<uint8_t>& Bytes() const { return bytes; }
    operator std::vector<uint8_t>() const { return bytes; }

private:
    std::vector<uint8_t> bytes;
};

} // namespace test::nrbf
