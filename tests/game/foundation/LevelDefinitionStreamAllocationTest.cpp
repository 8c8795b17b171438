// A level resource cannot make the game build a grid it merely claims: a grid whose shape is not the
// record's own boardDim is refused before it is built, and reading it stays within a small multiple
// of the resource's length.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/LevelDefinitionStream.h"
#include "platform/nrbf/GameLibrary.h"
#include "support/QuietLog.h"
#include "tests/support/AllocationCounter.h"

namespace {

class Bytes {
public:
    Bytes& U8(uint8_t v)
    {
        out.push_back(v);
        return *this;
    }
    Bytes& I32(int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& Lps(std::string_view text)
    {
        U8(static_cast<uint8_t>(text.size())); // names below 128 bytes
        out.insert(out.end(), text.begin(), text.end());
        return *this;
    }
    std::vector<uint8_t> out;
};

// A LevelDefinition with boardDim `dim` and a creatorQueue of rows x columns cells that are all one
// null run (List<int>[,] as an object grid); the other members are absent.
std::vector<uint8_t> LevelWithQueueGrid(int32_t dim, int32_t rows, int32_t columns)
{
    Bytes b;
    b.U8(0).I32(1).I32(-1).I32(1).I32(0);
    b.U8(12).I32(2).Lps(platform::nrbf::GameLibrary::Name());
    b.U8(5).I32(1).Lps("LevelDefinition").I32(2).Lps("boardDim").Lps("creatorQueue").U8(0).U8(2).U8(8).I32(2);
    b.I32(dim);
    b.U8(7).I32(3).U8(2).I32(2).I32(rows).I32(columns).U8(2); // BinaryArray, rectangular, of objects
    b.U8(14).I32(rows * columns);                              // ObjectNullMultiple
    b.U8(11);
    return b.out;
}

TEST(LevelDefinitionStreamAllocationTest, AGridOfAnotherShapeIsRefusedBeforeItIsBuilt)
{
    ASSERT_GE(test::alloc::PeakDuring([] { ::operator delete(::operator new(1 << 20)); }), 1u << 20);
    struct Case {
        const char* name;
        int32_t dim, rows, columns;
        bool ok;
    };
    const Case cases[] = {
        {"the record's own shape", 16, 16, 16, true},
        {"a million cells for a 16x16 board", 16, 1024, 1024, false},
        {"not square", 16, 16, 1024, false},
        {"a board size out of range", 1024, 1024, 1024, false},
    };
    QuietLog quiet;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = LevelWithQueueGrid(c.dim, c.rows, c.columns);
        ASSERT_LT(bytes.size(), 400u);
        std::string error;
        bool read = false;
        const size_t peak = test::alloc::PeakDuring([&] { read = LevelDefinitionStream::Read(bytes, error).has_value(); });
        EXPECT_EQ(read, c.ok) << error;
        EXPECT_LE(peak, 256 * 1024 + 64 * bytes.size()) << bytes.size() << " bytes";
    }
}

} // namespace
