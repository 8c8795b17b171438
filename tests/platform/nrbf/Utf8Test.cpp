// One UTF-8 rule for both sides: the writer repairs what the reader would refuse.
#include <gtest/gtest.h>

#include <string>

#include "platform/nrbf/Record.h"
#include "platform/nrbf/Utf8.h"

using platform::nrbf::Utf8;

namespace {

// U+FFFD in its three-byte UTF-8 form, so a repair can make the text longer than the input.
const std::string FFFD = "\xEF\xBF\xBD";

TEST(Utf8Test, EachIllFormedSequenceBecomesOneReplacementCharacter)
{
    struct Case {
        const char* name;
        std::string text;
        std::string repaired;
    };
    // The replacement count depends on where a sequence breaks. E2 82 before "x" is a good start
    // cut short, so both bytes become one FFFD; in ED A0 80 the A0 may not follow ED, so each of
    // the three bytes is replaced on its own. "b" is a separate literal because \xBF would
    // otherwise take it as another hex digit, and the NUL row passes a length because a plain
    // literal would end at the NUL.
    const Case cases[] = {
        {"ascii and every length", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xAF", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xAF"},
        {"highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"lone continuation bytes", "a\x80\xBF" "b", "a" + FFFD + FFFD + "b"},
        {"truncated three-byte form", "\xE2\x82" "x", FFFD + "x"},
        {"truncated at the end", "x\xF0\x9F\x90", "x" + FFFD},
        {"overlong two-byte form", "\xC0\xAF", FFFD + FFFD},
        {"overlong three-byte form", "\xE0\x80\xAF", FFFD + FFFD + FFFD},
        {"surrogate", "\xED\xA0\x80", FFFD + FFFD + FFFD},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", FFFD + FFFD + FFFD + FFFD},
        {"bytes never used", "\xF8\xFE\xFF", FFFD + FFFD + FFFD},
        {"lead followed by a lead", "\xC3\xC3\xA9", FFFD + "\xC3\xA9"},
        {"embedded NUL is text", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8::Repaired(c.text), c.repaired);
        // Ties the two functions together: text counts as valid exactly when repairing it changes
        // nothing.
        EXPECT_EQ(Utf8::Valid(c.text), c.text == c.repaired);
        EXPECT_TRUE(Utf8::Valid(c.repaired));
    }
}

TEST(Utf8Test, AStringTheReaderWouldRefuseIsWrittenSoThatItReadsBack)
{
    struct Names {
        std::string a, b;
    };
    const auto schema = platform::nrbf::Schema<Names>("Names").String("a", &Names::a).String("b", &Names::b);
    // One bad byte at the end and a surrogate at the start, so the good text on either side must
    // survive.
    const Names names{"ok-\xFF", "\xED\xA0\x80-ok"};
    const auto bytes = platform::nrbf::WriteRecord(names, schema, "GameCode");
    auto read = platform::nrbf::ReadRecord(bytes, schema);
    ASSERT_TRUE(read) << read.GetError().ToString();
    EXPECT_EQ(read->record.a, "ok-" + FFFD);
    EXPECT_EQ(read->record.b, FFFD + FFFD + FFFD + "-ok");
}

} // namespace
