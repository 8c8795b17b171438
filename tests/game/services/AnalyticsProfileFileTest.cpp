// The analytics profile's file, byte for byte: serialization header, the game's library, one class
// with its four primitive members (Boolean x3, Int32) and their values, message end.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/services/AnalyticsProfileManager.h"
#include "platform/nrbf/GameLibrary.h"
#include "platform/nrbf/Record.h"

namespace {

struct Bytes {
    std::string b;
    Bytes& U8(uint8_t v)
    {
        b.push_back(static_cast<char>(v));
        return *this;
    }
    Bytes& I32(int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            U8(static_cast<uint8_t>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    // Length-prefixed string (7-bit encoded length; every text here is below 128 bytes).
    Bytes& Text(const std::string& s)
    {
        U8(static_cast<uint8_t>(s.size()));
        b += s;
        return *this;
    }
};

TEST(AnalyticsProfileFileTest, TheRecordHasTheDocumentedLayoutAndReadsBack)
{
    const AnalyticsProfile profile{true, false, true, 2};
    const std::string library = platform::nrbf::GameLibrary::Name();
    ASSERT_LT(library.size(), 128u);
    Bytes expected;
    expected.U8(0x00).I32(1).I32(-1).I32(1).I32(0);        // header: root 1, header -1, version 1.0
    expected.U8(0x0C).I32(2).Text(library);                // library 2
    expected.U8(0x05).I32(1).Text("AnalyticsProfile").I32(4); // class with members and types, object 1
    expected.Text("first5MinutesReported").Text("first10MinutesReported").Text("first15MinutesReported");
    expected.Text("experiment");
    expected.U8(0).U8(0).U8(0).U8(0);                      // all primitive
    expected.U8(1).U8(1).U8(1).U8(8);                      // Boolean x3, Int32
    expected.I32(2);                                       // in library 2
    expected.U8(1).U8(0).U8(1).I32(2);                     // the values
    expected.U8(0x0B);                                     // message end

    const auto written = platform::nrbf::WriteRecord(profile, AnalyticsProfileManager::ProfileSchema());
    EXPECT_EQ(std::string(written.begin(), written.end()), expected.b);

    auto read = platform::nrbf::ReadRecord(written, AnalyticsProfileManager::ProfileSchema());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->record, profile);
}

} // namespace
