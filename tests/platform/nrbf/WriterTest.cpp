// Byte-exact output of the writer for the two known-good streams.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/nrbf/Record.h"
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
    const std::string expected = HEAD + "05 01000000" + test::nrbf::LpsHex("LocalNotificationsIds") + "01000000" +
                                 test::nrbf::LpsHex("list") + "03" + lps + "02000000" + "09 03000000" +
                                 "04 03000000" + lps + "03000000" + test::nrbf::LpsHex("_items") +
                                 test::nrbf::LpsHex("_size") + test::nrbf::LpsHex("_version") + "07 00 00 08 08 08" +
                                 "09 04000000 02000000 00000000" + "0F 04000000 02000000 08 07000000 09000000" + "0B";
    EXPECT_EQ(test::nrbf::ToHex(WriteRecord(ids, test::nrbf::LocalNotificationsIdsSchema(), "GameCode")),
              test::nrbf::Normalise(expected));
}

} // namespace
