/*
 * Text is laid out into lines and runs, then rendered to surfaces, and both results are checked
 * without fixed glyph sizes. Layout tests measure a text first and derive the expected widths and
 * positions from that, so they do not depend on the exact font metrics. Rendering tests look for
 * pixels of a telling colour and compare result pointers to see whether the cache was used.
 */
#include <gtest/gtest.h>

#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"

using engine::text::HAlign;
using engine::text::TextLayout;
using engine::text::TextRenderer;
using engine::text::TextStyle;

namespace {

// A maxWidth of 0 means no limit, so only line breaks in the text start a new line.
TextStyle Style(int maxWidth, HAlign align = HAlign::LEFT)
{
    TextStyle s;
    s.pixelSize = 20;
    s.maxWidth = maxWidth;
    s.align = align;
    return s;
}

TEST(TextLayoutTest, WrapsAtWordsAndBreaksLongWords)
{
    auto one = TextLayout::Lay("hello world", Style(0));
    ASSERT_EQ(one.lineWidths.size(), 1u);
    int full = one.width;

    // Five pixels less than the measured line, so the two words cannot share one whatever the
    // font's widths are.
    auto wrapped = TextLayout::Lay("hello world", Style(full - 5));
    ASSERT_EQ(wrapped.lineWidths.size(), 2u);
    EXPECT_LE(wrapped.lineWidths[0], full - 5);
    EXPECT_EQ(wrapped.height, wrapped.lineHeight * 2);

    // There is no space to break at, so the word itself has to be split to keep each line within
    // 60.
    auto broken = TextLayout::Lay("abcdefghijklmnopqrstuvwxyz", Style(60));
    EXPECT_GE(broken.lineWidths.size(), 3u);
    for (int w : broken.lineWidths) {
        EXPECT_LE(w, 60);
    }

    // The empty line between the two breaks counts as a line of its own.
    auto explicitBreaks = TextLayout::Lay("a\n\nb", Style(0));
    EXPECT_EQ(explicitBreaks.lineWidths.size(), 3u);
}

TEST(TextLayoutTest, AlignsEachLineInTheBox)
{
    auto left = TextLayout::Lay("ab", Style(200, HAlign::LEFT));
    auto centre = TextLayout::Lay("ab", Style(200, HAlign::CENTER));
    auto right = TextLayout::Lay("ab", Style(200, HAlign::RIGHT));
    ASSERT_FALSE(left.runs.empty());
    // Alignment moves a line but does not change its width, so the width from the left-aligned
    // layout serves for all three.
    int w = left.lineWidths[0];
    EXPECT_EQ(left.runs[0].x, 0);
    EXPECT_EQ(centre.runs[0].x, (200 - w) / 2);
    EXPECT_EQ(right.runs[0].x, 200 - w);
}

TEST(TextLayoutTest, SpriteGlyphTakesALineHighSquare)
{
    auto lay = TextLayout::Lay("x<sprite=star>y", Style(0));
    // The tag splits the text into three runs: "x", the sprite and "y". The last one must start
    // exactly where the sprite ends.
    ASSERT_EQ(lay.runs.size(), 3u);
    EXPECT_EQ(lay.runs[1].sprite, "star");
    EXPECT_GT(lay.runs[1].width, 10);
    EXPECT_EQ(lay.runs[2].x, lay.runs[1].x + lay.runs[1].width);
}

TEST(TextLayoutTest, RendererCachesByContentAndColoursRuns)
{
    auto& r = TextRenderer::Instance();
    TextStyle s = Style(0);
    s.pixelSize = 40;
    auto a = r.Render("<#ff0000>I</color>", s);
    auto b = r.Render("<#ff0000>I</color>", s);
    // The same text and style give the very same object, not merely an equal one. Changing only
    // bold must give another.
    EXPECT_EQ(a.get(), b.get());
    s.bold = true;
    auto c = r.Render("<#ff0000>I</color>", s);
    EXPECT_NE(a.get(), c.get());
    ASSERT_TRUE(a->surface);
    // Somewhere in the glyph the pixel is opaque pure red.
    bool red = false;
    SDL_Surface* surf = a->surface.get();
    for (int y = 0; y < surf->h && !red; ++y) {
        for (int x = 0; x < surf->w; ++x) {
            // Four bytes a pixel, read as red, green, blue, alpha. Only a fully opaque pixel
            // counts, since the glyph's soft edges are partly transparent.
            auto* p = static_cast<uint8_t*>(surf->pixels) + y * surf->pitch + x * 4;
            red = red || (p[3] == 255 && p[0] > 250 && p[1] < 5 && p[2] < 5);
        }
    }
    EXPECT_TRUE(red);
    // Empty text still returns a result that can be dereferenced, but one without a surface.
    EXPECT_FALSE(r.Render("", s)->surface);
}

TEST(TextLayoutTest, EmojiInTextAreDrawnInColour)
{
    TextStyle s;
    s.pixelSize = 40;
    // With black text the letter has no green of its own, so the green pixels counted below can
    // come only from the emoji.
    s.colour = engine::art::Palette::BLACK;
    auto text = TextRenderer::Instance().Render("x \xF0\x9F\x90\xB8", s); // a frog: green
    ASSERT_TRUE(text->surface);
    SDL_Surface* surf = text->surface.get();
    int green = 0;
    for (int y = 0; y < surf->h; ++y) {
        for (int x = 0; x < surf->w; ++x) {
            auto* p = static_cast<uint8_t*>(surf->pixels) + y * surf->pitch + x * 4;
            green += (p[3] > 200 && p[1] > p[2] + 80) ? 1 : 0;
        }
    }
    EXPECT_GT(green, 50);
}

} // namespace
