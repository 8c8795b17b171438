// Byte-exact output of the writer for the two known-good streams.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/nrbf/Record.h"
#include "platform/nrbf/Writer.h"
#include "tests/platform/support/NrbfBytes.h"
#include "tests/platform/support/NrbfRecords.h"

using namespace platform::nrbf;
using test::nrbf::Hex;

namespace {

// "header; library id 2" with the library named GameCode.
const std::string HEAD = "00 01000000 FFFFFFFF 01000000 00000000 0C 02000000 08" + Hex("GameCode");

TEST(WriterTest, AnalyticsProfileMatchesTheGoldenBytes)
{
    const test::nrbf::AnalyticsProfile profile{true, false, false, 2};
    // Names carry a length prefix, as 10 (16) for AnalyticsProfile and 15 (21) for
    // first5MinutesReported. After the four names come four member kinds, then the primitive types
    // 01 01 01 08, library id 2, and the values 01 00 00 02000000 in the order of the fields.
    const std::string expected = HEAD + "05 01000000 10" + Hex("AnalyticsProfile") + "04000000" + "15" +
                                 Hex("first5MinutesReported") + "16" + Hex("first10MinutesReported") + "16" +
                                 Hex("first15MinutesReported") + "0A" + Hex("experiment") +
                                 "00 00 00 00 01 01 01 08 02000000" + "01 00 00 02000000" + "0B";
    EXPECT_EQ(test::nrbf::ToHex(WriteRecord(profile, test::nrbf::AnalyticsProfileSchema(), "GameCode")),
              test::nrbf::Normalise(expected));
}

TEST(WriterTest, LocalNotificationsIdsMatchesTheGoldenBytes)
{
    const test::nrbf::LocalNotificationsIds ids{{7, 9}};
    const std::string listName = Format::Int32ListName();
    const std::string lps = test::nrbf::LpsHex(listName);
    // The list member holds a reference, 09 03000000, and object 3 follows after the class. That
    // object in turn refers to its items as object 4, with size 2 and version 0, and the array
    // closes the chain with 7 and 9. The list's type name appears twice, once as the member's type
    // and once as the name of object 3.
    const std::string expected = HEAD + "05 01000000" + test::nrbf::LpsHex("LocalNotificationsIds") + "01000000" +
                                 test::nrbf::LpsHex("list") + "03" + lps + "02000000" + "09 03000000" +
                                 "04 03000000" + lps + "03000000" + test::nrbf::LpsHex("_items") +
                                 test::nrbf::LpsHex("_size") + test::nrbf::LpsHex("_version") + "07 00 00 08 08 08" +
                                 "09 04000000 02000000 00000000" + "0F 04000000 02000000 08 07000000 09000000" + "0B";
    EXPECT_EQ(test::nrbf::ToHex(WriteRecord(ids, test::nrbf::LocalNotificationsIdsSchema(), "GameCode")),
              test::nrbf::Normalise(expected));
}

// Null runs inside an array coalesce into the shortest records; a null member is one ObjectNull.
TEST(WriterTest, NullRunsCoalesce)
{
    struct Case {
        int nulls;
        std::string expected;
    };
    // The rows sit on both sides of the limits: one null has its own record, 2 to 255 use a
    // one-byte count, and from 256 the count takes four little-endian bytes, so 300 (0x12C)
    // becomes 2C010000.
    const Case cases[] = {
        {1, "0A"},
        {2, "0D 02"},
        {255, "0D FF"},
        {256, "0E 00010000"},
        {300, "0E 2C010000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nulls);
        Writer writer("GameCode");
        const auto bytes = writer.Write([&](Writer& w, int32_t id) {
            // One slot more than the nulls, for the string that closes the run.
            const int32_t length = c.nulls + 1;
            w.BeginArray(id, BinaryArrayType::SINGLE, std::span<const int32_t>(&length, 1), {"", BinaryType::OBJECT, PrimitiveType::NONE, {}});
            for (int i = 0; i < c.nulls; ++i) {
                w.Null();
            }
            // The string ends the run, so the record for the nulls must stand before it in the
            // bytes.
            w.String("end");
            w.EndArray();
        });
        // The array follows the header directly: no library record is expected here, although the
        // writer is given a library name. The root array has id 1, which leaves id 2 for the
        // string.
        const std::string head = "00 01000000 FFFFFFFF 01000000 00000000 07 01000000 00 01000000" + test::nrbf::I32(c.nulls + 1) + "02";
        EXPECT_EQ(test::nrbf::ToHex(bytes), test::nrbf::Normalise(head + c.expected + "06 02000000 03" + Hex("end") + "0B"));
    }
}

TEST(WriterTest, StringsAreSharedAndEmptyIsNotNull)
{
    struct Names {
        std::string a, b, c;
    };
    const auto schema = Schema<Names>("Names").String("a", &Names::a).String("b", &Names::b).String("c", &Names::c);
    const auto bytes = WriteRecord(Names{"", "x", "x"}, schema, "GameCode");
    // "" is a BinaryObjectString of length 0; the second "x" refers to the first.
    const std::string values = "06 03000000 00  06 04000000 01" + Hex("x") + "09 04000000";
    // Searching with the closing 0B pins the three values to the end of the stream. Ids 1 and 2
    // belong to the class and the library, so the strings start at 3.
    const std::string hex = test::nrbf::ToHex(bytes);
    EXPECT_NE(hex.find(test::nrbf::Normalise(values + "0B")), std::string::npos) << hex;
}

TEST(WriterTest, DatesOutsideTheCalendarAreClamped)
{
    struct When {
        DateTimeValue at;
    };
    const auto schema = Schema<When>("When").DateTime("at", &When::at);
    // Each pair is the ticks written and the ticks expected back: -5 comes back as 0, and nine
    // past the maximum comes back as the maximum. The LOCAL kind must come through unchanged.
    for (const auto& [written, read] : std::vector<std::pair<int64_t, int64_t>>{{-5, 0}, {Format::MAX_TICKS + 9, Format::MAX_TICKS}}) {
        auto loaded = ReadRecord(WriteRecord(When{{written, DateTimeValue::LOCAL}}, schema), schema);
        ASSERT_TRUE(loaded) << loaded.GetError().ToString();
        EXPECT_EQ(loaded->record.at, (DateTimeValue{read, DateTimeValue::LOCAL}));
    }
}

} // namespace
