// What a stream merely claims costs no memory: peak allocation while reading and binding follows the
// input's length, not the array lengths and null runs it names.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Record.h"
#include "tests/platform/support/NrbfStreamBuilder.h"
#include "tests/support/AllocationCounter.h"

using namespace platform::nrbf;
namespace t = test::nrbf;

namespace {

// A fixed allowance for the reader's own tables plus a constant factor of the input.
size_t Bound(size_t inputBytes)
{
    return 256 * 1024 + 64 * inputBytes;
}

struct Item {
    int32_t value = 0;
};

struct Holder {
    std::vector<Item> a, b, c, d;
};

// Four object arrays of 2^20 slots each, every one a single null run: the most the element limits
// let a stream claim, in about 120 bytes.
std::vector<uint8_t> NullRunStream()
{
    t::StreamBuilder b;
    b.Header().Library(2, "GameCode").Class(1, "Holder", {t::Obj("a"), t::Obj("b"), t::Obj("c"), t::Obj("d")}, 2);
    for (int32_t id = 3; id <= 6; ++id) {
        b.U8(16).I32(id).I32(1 << 20); // ArraySingleObject
        b.U8(14).I32(1 << 20);         // ObjectNullMultiple
    }
    return b.End();
}

TEST(ReaderAllocationTest, NullRunsClaimSlotsWithoutMemory)
{
    // The counter sees what the reader would allocate.
    ASSERT_GE(test::alloc::PeakDuring([] { ::operator delete(::operator new(1 << 20)); }), 1u << 20);
    const std::vector<uint8_t> bytes = NullRunStream();
    ASSERT_LT(bytes.size(), 160u);

    Expected<Graph> graph = Error{};
    const size_t readPeak = test::alloc::PeakDuring([&] { graph = Reader().Read(bytes); });
    ASSERT_TRUE(graph) << graph.GetError().ToString();
    const ArrayObject* array = graph->Find(3)->AsArray();
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->count, size_t{1} << 20); // the slots are there, all null
    EXPECT_TRUE(array->present.empty());
    EXPECT_LE(readPeak, Bound(bytes.size())) << bytes.size() << " bytes";

    // Binding would make a record per null slot: refused before anything is made.
    const auto item = Schema<Item>("Item").Int32("value", &Item::value);
    const auto holder = Schema<Holder>("Holder")
                            .ClassArray("a", &Holder::a, item)
                            .ClassArray("b", &Holder::b, item)
                            .ClassArray("c", &Holder::c, item)
                            .ClassArray("d", &Holder::d, item);
    std::string error;
    const size_t bindPeak = test::alloc::PeakDuring([&] {
        ReadOptions options;
        options.library = "GameCode";
        auto bound = ReadRecord(bytes, holder, options);
        if (!bound) {
            error = bound.GetError().message;
        }
    });
    EXPECT_NE(error.find("binding copies more than"), std::string::npos) << error;
    EXPECT_LE(bindPeak, Bound(bytes.size())) << bytes.size() << " bytes";
}

} // namespace
