/*
 * Checks how tagged text is split into runs of text, inline pictures and line breaks, and how the
 * plain form drops the tags. The small helpers build the expected runs.
 */
#include <gtest/gtest.h>

#include "engine/text/RichText.h"

using engine::art::Rgba;
using engine::text::RichText;
using engine::text::TextRun;

namespace {

// No colour means that no colour tag is in force, which differs from any given colour.
TextRun Text(std::string s, std::optional<Rgba> c = std::nullopt, bool bold = false)
{
    TextRun r;
    r.text = std::move(s);
    r.colour = c;
    r.bold = bold;
    return r;
}

TextRun Sprite(std::string name)
{
    TextRun r;
    r.sprite = std::move(name);
    return r;
}

TextRun Break()
{
    TextRun r;
    r.lineBreak = true;
    return r;
}

constexpr Rgba RED{255, 0, 0, 255};
constexpr Rgba GREEN{0, 255, 0, 255};

TEST(RichTextTest, ParsesTagsIntoRuns)
{
    struct Case {
        // A hex escape swallows every hex digit after it, so text starting with a digit or a to f
        // right after an emoji needs a split literal.
        const char* source;
        std::vector<TextRun> runs;
    };
    // A closing tag returns to the colour around it: r is red, g green, r red again and x has
    // none. A refused opening tag stays as text, but its closing tag is still dropped. Expected
    // emoji names start with the byte 0x1e, which sets them apart from tag names such as coin. A
    // joined sequence or a flag, though made of several code points, must give one picture.
    const Case cases[] = {
        {"plain", {Text("plain")}},
        {"a <#ff0000>red</color> b", {Text("a "), Text("red", RED), Text(" b")}},
        {"<color=#00FF00>go</color>", {Text("go", GREEN)}},
        {"<color=\"#ff0000\">q</color>", {Text("q", RED)}},
        {"<color=red>q</color>", {Text("q", RED)}},
        {"<color=#ff000080>a</color>", {Text("a", Rgba{255, 0, 0, 128})}},
        {"<#ff0000>r<#00ff00>g</color>r</color>x", {Text("r", RED), Text("g", GREEN), Text("r", RED), Text("x")}},
        {"one\ntwo<br>three", {Text("one"), Break(), Text("two"), Break(), Text("three")}},
        {"x <sprite name=\"coin\"> y <sprite=heart>", {Text("x "), Sprite("coin"), Text(" y "), Sprite("heart")}},
        {"<b>bold</b> no", {Text("bold", std::nullopt, true), Text(" no")}},
        // Not tags: kept literally.
        {"1 < 2 and 3 > 2", {Text("1 < 2 and 3 > 2")}},
        {"<#zzzzzz>bad</color>", {Text("<#zzzzzz>bad")}},
        {"<unknown>", {Text("<unknown>")}},
        {"<color=mauve>x</color>", {Text("<color=mauve>x")}},
        {"<#ff0000", {Text("<#ff0000")}},
        // A stray closing tag is harmless.
        {"</color>ok", {Text("ok")}},
        {"", {}},
        // Emoji become inline pictures: with a variation selector, a joined sequence, a flag.
        {"I \xE2\x9D\xA4\xEF\xB8\x8F it", {Text("I "), Sprite("\x1e\xE2\x9D\xA4\xEF\xB8\x8F"), Text(" it")}},
        {"\xF0\x9F\x90\xB1", {Sprite("\x1e\xF0\x9F\x90\xB1")}},
        {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x8C\xBE!", {Sprite("\x1e\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x8C\xBE"), Text("!")}},
        {"\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", {Sprite("\x1e\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7")}},
        // Plain symbols of the text font stay text.
        {"\xE2\x98\x85 5", {Text("\xE2\x98\x85 5")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RichText::Parse(c.source), c.runs) << c.source;
    }
}

TEST(RichTextTest, PlainDropsTags)
{
    // A break tag turns into a newline, and an emoji keeps its own bytes without the 0x1e mark.
    EXPECT_EQ(RichText::Plain("Get <#ffcc00>50</color> coins<br>now"), "Get 50 coins\nnow");
    EXPECT_EQ(RichText::Plain("a \xF0\x9F\x90\xB1 b"), "a \xF0\x9F\x90\xB1 b");
}

} // namespace
