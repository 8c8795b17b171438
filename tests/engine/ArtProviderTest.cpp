/*
 * Checks that sprite recipes turn into the right pixels, and that the shared provider hands out,
 * replaces and keeps sprites correctly. Make builds a sprite directly from a recipe, while Get
 * looks a name up in the shared provider, which draws on pictures that were set and on recipes in
 * ArtCatalogue. Pixels are read back through a Canvas laid over the sprite's surface, so no
 * renderer is needed. Catalogue and provider outlive each test, so the tests that add to them use
 * names of their own.
 */
#include <gtest/gtest.h>

#include "engine/art/ArtCatalogue.h"
#include "engine/art/ArtProvider.h"
#include "engine/art/Canvas.h"
#include "engine/core/Log.h"
#include "support/QuietLog.h"

using engine::art::ArtCatalogue;
using engine::art::ArtProvider;
using engine::art::Canvas;
using engine::art::Fill;
using engine::art::Palette;
using engine::art::Rgba;
using engine::art::SpriteRecipe;

namespace {

Rgba PixelOf(const engine::art::Sprite& s, int x, int y)
{
    return Canvas(s.surface).Pixel(x, y);
}

SpriteRecipe Triangle(float apex)
{
    SpriteRecipe r;
    engine::art::SpriteLayer layer;
    layer.kind = engine::art::LayerKind::TRIANGLE;
    layer.rect = {0, 0, 64, 64};
    layer.apex = apex;
    layer.fill = Fill(Palette::RED);
    r.Add(layer);
    return r;
}

TEST(ArtProviderTest, ShapesCoverTheirInsideAndLeaveCornersClear)
{
    struct Case {
        const char* what;
        SpriteRecipe recipe;
        int insideX, insideY, outsideX, outsideY;
    };
    // The points are chosen by geometry. With the apex at 0.5, row 50 spans about 7 to 57, so x 32
    // is inside, and row 10 spans about 27 to 37, so x 6 is outside. With the apex at 0, row 20
    // spans 0 to 20, so x 6 is inside; a centred apex would leave that point clear.
    Case cases[] = {
        {"circle", SpriteRecipe::Circle(64, Fill(Palette::RED)), 32, 32, 2, 2},
        {"panel", SpriteRecipe::Panel(100, 60, Fill(Palette::PANEL), Palette::FRAME), 50, 28, 0, 0},
        {"star", SpriteRecipe::Star(64, Fill(Palette::YELLOW)), 32, 34, 4, 60},
        {"bar", SpriteRecipe::Bar(100, 20, Fill(Palette::GREEN)), 50, 10, 0, 0},
        {"triangle", Triangle(0.5f), 32, 50, 6, 10},
        {"leaning triangle, apex on the left", Triangle(0.0f), 6, 20, 58, 10},
    };
    for (const Case& c : cases) {
        auto sprite = ArtProvider::Make(c.what, c.recipe);
        // Alpha is compared exactly, so a test point must stay clear of the smoothed pixels along
        // an edge.
        EXPECT_EQ(PixelOf(sprite, c.insideX, c.insideY).a, 255) << c.what;
        EXPECT_EQ(PixelOf(sprite, c.outsideX, c.outsideY).a, 0) << c.what;
    }
}

TEST(ArtProviderTest, GradientRunsFromTopToBottomColour)
{
    auto sprite = ArtProvider::Make("g", SpriteRecipe::Gradient(4, 100, Fill(Palette::WHITE, Palette::BLACK)));
    EXPECT_GT(PixelOf(sprite, 1, 0).r, 250);
    EXPECT_LT(PixelOf(sprite, 1, 99).r, 5);
    // Row 50 of 100 is about half way from 255 to 0, near 127; the margin of 4 allows for rounding
    // and for where in a row the colour is sampled.
    EXPECT_NEAR(PixelOf(sprite, 1, 50).r, 127, 4);
}

TEST(ArtProviderTest, SoftEdgesAndHoles)
{
    // A dark square with a round hole, as a spotlight cut-out is made.
    SpriteRecipe r = SpriteRecipe::Gradient(64, 64, Fill(Palette::BLACK));
    engine::art::SpriteLayer hole;
    hole.kind = engine::art::LayerKind::CIRCLE;
    // The circle has its centre at (32, 32) and a radius of 16, so (32, 16) below lies exactly on
    // its top edge.
    hole.rect = {16, 16, 32, 32};
    hole.erase = true;
    hole.feather = 8;
    // The hole has to be added after the square, since it erases what is already drawn.
    r.Add(hole);
    auto sprite = ArtProvider::Make("hole", r);
    EXPECT_EQ(PixelOf(sprite, 32, 32).a, 0);
    EXPECT_EQ(PixelOf(sprite, 2, 2).a, 255);
    uint8_t edge = PixelOf(sprite, 32, 16).a; // on the circle's edge: half cut
    // Wide limits around half of 255 prove that the edge is soft without fixing the exact falloff.
    EXPECT_GT(edge, 60);
    EXPECT_LT(edge, 200);
}

TEST(ArtProviderTest, EmojiIsDrawnInColourAndTinted)
{
    auto plain = ArtProvider::Make("cat", SpriteRecipe::Emoji("\xF0\x9F\x90\xB1", 64));
    ASSERT_EQ(plain.width, 64);
    EXPECT_EQ(PixelOf(plain, 32, 36).a, 255);
    // The cat's face is orange-yellow: on average red far above blue.
    auto average = [](const engine::art::Sprite& s) {
        long r = 0, b = 0, n = 0;
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                Rgba p = PixelOf(s, x, y);
                // Only fully opaque pixels count, so the blank background and the soft outline do
                // not shift the average.
                if (p.a == 255) {
                    r += p.r;
                    b += p.b;
                    ++n;
                }
            }
        }
        // With no opaque pixel at all the divisor becomes 1 and the result is 0, so a blank sprite
        // fails the checks below instead of dividing by zero.
        return std::pair<long, long>{r / std::max(n, 1L), b / std::max(n, 1L)};
    };
    auto [red, blueShare] = average(plain);
    EXPECT_GT(red, blueShare + 80);
    EXPECT_EQ(PixelOf(plain, 1, 1).a, 0);
    // 64 pixels make one world unit here, so this sprite has 64 pixels per unit.
    EXPECT_FLOAT_EQ(plain.WorldWidth(), 1.0f);

    auto blue = ArtProvider::Make("cat", SpriteRecipe::Emoji("\xF0\x9F\x90\xB1", 64, Rgba{0, 0, 255, 255}));
    auto [tr, tb] = average(blue);
    // The same picture averaged far more red than blue above; with a blue tint hardly any red may
    // remain, while the blue must still be visible.
    EXPECT_LT(tr, 10);
    EXPECT_GT(tb, 40);
}

TEST(ArtProviderTest, MissingNameGivesPlaceholderAndLogsOnce)
{
    engine::log::Capture capture;
    QuietLog quiet;
    auto& provider = ArtProvider::Instance();
    // The name must not be asked for anywhere else in the process, or its single log line could be
    // used up before the capture starts.
    const auto& a = provider.Get("no_such_sprite_x");
    const auto& b = provider.Get("no_such_sprite_x");
    EXPECT_TRUE(a.placeholder);
    // Equal addresses show that the second call returns the stored placeholder and does not make
    // another.
    EXPECT_EQ(&a, &b);
    int count = 0;
    for (auto& [level, line] : capture.Lines()) {
        count += line.find("no_such_sprite_x") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(count, 1);
    Rgba p = Canvas(a.surface).Pixel(2, 2);
    EXPECT_EQ(p, Palette::MAGENTA);
}

TEST(ArtProviderTest, CatalogueReplacementRemakesTheSprite)
{
    auto& provider = ArtProvider::Instance();
    ArtCatalogue::Add("test_swatch", SpriteRecipe::Gradient(4, 4, Fill(Palette::RED)));
    EXPECT_EQ(Canvas(provider.Get("test_swatch").surface).Pixel(1, 1), Palette::RED);
    // Adding under a name already in use replaces the recipe. The sprite made from the old one
    // must not be served again, so the next Get has to give blue.
    ArtCatalogue::Add("test_swatch", SpriteRecipe::Gradient(4, 4, Fill(Palette::BLUE)));
    EXPECT_EQ(Canvas(provider.Get("test_swatch").surface).Pixel(1, 1), Palette::BLUE);
    EXPECT_FALSE(provider.Get("white").placeholder);
    // Headless: no renderer, no texture, but the pixels are there.
    EXPECT_EQ(provider.Texture(provider.Get("white")), nullptr);
}

TEST(ArtProviderTest, PrefetchedSpritesAreTheOnesMadeInPlaceAndFollowARecipeChange)
{
    auto& provider = ArtProvider::Instance();
    // An emoji with a shape on top puts both kinds of drawing through the prefetch.
    SpriteRecipe recipe = SpriteRecipe::Emoji("\xF0\x9F\x90\xB1", 64);
    engine::art::SpriteLayer disc;
    disc.kind = engine::art::LayerKind::CIRCLE;
    disc.rect = {4, 4, 20, 20};
    disc.fill = Fill(Palette::RED);
    recipe.Add(disc);
    ArtCatalogue::Add("test_prefetched_cat", recipe);
    ArtCatalogue::Add("test_prefetched_swatch", SpriteRecipe::Gradient(4, 4, Fill(Palette::RED)));
    // The unknown name at the end shows that a prefetch puts up with names that have no recipe.
    provider.Prefetch({"test_prefetched_cat", "test_prefetched_swatch", "no_such_prefetched_sprite"});
    // Changed while under way: the new recipe wins.
    ArtCatalogue::Add("test_prefetched_swatch", SpriteRecipe::Gradient(4, 4, Fill(Palette::BLUE)));

    // Nothing waits for the prefetch, so Get itself must deliver finished pixels even if the work
    // is still going on.
    const auto& cat = provider.Get("test_prefetched_cat");
    auto made = ArtProvider::Make("test_prefetched_cat", recipe);
    // The sizes are asserted first because the loop reads both sprites with the bounds of one.
    ASSERT_EQ(cat.width, made.width);
    ASSERT_EQ(cat.height, made.height);
    for (int y = 0; y < made.height; ++y) {
        for (int x = 0; x < made.width; ++x) {
            // ASSERT ends the test at the first pixel that differs; EXPECT could report thousands
            // of them.
            ASSERT_EQ(PixelOf(cat, x, y), PixelOf(made, x, y)) << x << "," << y;
        }
    }
    EXPECT_EQ(PixelOf(provider.Get("test_prefetched_swatch"), 1, 1), Palette::BLUE);
}

// A picture under a name wins over its recipe, replaces an earlier picture, and the sprite it replaced
// stays readable for a drawer that looked it up earlier in the frame.
TEST(ArtProviderTest, PicturesReplaceEachOtherAndWinOverARecipe)
{
    auto& provider = ArtProvider::Instance();
    // The canvas is gone when the lambda returns, so the surface it hands out has to keep the
    // pixels alive by itself.
    auto swatch = [](Rgba colour) {
        Canvas canvas(4, 4);
        canvas.Clear(colour);
        return canvas.Surface();
    };
    // The recipe is red and the first picture blue, so the colour read back tells which of the two
    // was used.
    ArtCatalogue::Add("test_picture", SpriteRecipe::Gradient(4, 4, Fill(Palette::RED)));
    const auto& first = provider.SetPicture("test_picture", swatch(Palette::BLUE), 4);
    EXPECT_TRUE(provider.HasPicture("test_picture"));
    // SetPicture returns the very sprite that Get serves from then on, not a copy.
    EXPECT_EQ(&provider.Get("test_picture"), &first);
    EXPECT_EQ(PixelOf(provider.Get("test_picture"), 1, 1), Palette::BLUE);
    EXPECT_EQ(first.pixelsPerUnit, 4);

    const auto& second = provider.SetPicture("test_picture", swatch(Palette::WHITE));
    EXPECT_EQ(&provider.Get("test_picture"), &second);
    EXPECT_EQ(PixelOf(second, 1, 1), Palette::WHITE);
    EXPECT_EQ(PixelOf(first, 1, 1), Palette::BLUE) << "the replaced sprite is still alive";
    provider.SetPicture("test_picture", swatch(Palette::RED));
    EXPECT_EQ(PixelOf(provider.Get("test_picture"), 1, 1), Palette::RED);
    // After the third picture only the sprite it replaced is read. The test does not require first
    // to survive a second replacement.
    EXPECT_EQ(PixelOf(second, 1, 1), Palette::WHITE);
}

} // namespace
