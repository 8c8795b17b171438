/*
 * The same frame is painted through SoftRaster and through SDL's software renderer, and the
 * resulting pixels are compared. Both paths draw with Painter into one shared surface, and each
 * copies the pixels out before the next picture replaces them. SoftRaster must give identical
 * bytes for the tested thread counts, with vector units on or off, while against SDL only a close
 * likeness is asked for. A last test checks that an unsuitable target is refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/art/Canvas.h"
#include "engine/art/SoftTexels.h"
#include "engine/render/Painter.h"
#include "engine/render/SoftRaster.h"

using engine::Color;
using engine::Painter;
using engine::Rect;
using engine::SoftRaster;
using engine::Vec2;
using engine::art::Rgba;

namespace {

// Size of the target in pixels. The coordinates in Paint are laid out for it.
constexpr int W = 240;
constexpr int H = 160;

// One software renderer on an off-screen surface, with two pictures: an opaque gradient and a soft
// translucent disc on a transparent ground.
class SoftRasterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        engine::art::Canvas ground(16, 32);
        ground.RoundedRect({0, 0, 16, 32}, 0, engine::art::Fill(Rgba{250, 200, 40, 255}, Rgba{20, 120, 230, 255}));
        engine::art::Canvas disc(40, 40);
        disc.Circle(20, 20, 17, engine::art::Fill(Rgba{230, 30, 90, 200}));
        disc.Circle(14, 14, 6, engine::art::Fill(Rgba{255, 255, 255, 255}));
        gradient = engine::art::SoftTexels::Create(renderer, ground.Surface().get());
        sprite = engine::art::SoftTexels::Create(renderer, disc.Surface().get());
        ASSERT_TRUE(engine::art::SoftTexels::Find(gradient));
    }
    void TearDown() override
    {
        // The textures go before the renderer, because SDL_DestroyRenderer frees the textures that
        // belong to it. The surface goes after the renderer that draws into it.
        engine::art::SoftTexels::Destroy(gradient);
        engine::art::SoftTexels::Destroy(sprite);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        // A static setting that Soft changes, so it is put back for later tests.
        SoftRaster::UseVectorUnits(true);
    }

    // A frame of everything the painter draws: a stretched opaque ground, a sprite scaled, tinted,
    // faded, mirrored, turned, filled in part; a clipped one; fills (blended and multiplied); a strip.
    void Paint(Painter& p)
    {
        // The surface still holds the previous picture, so the frame has to begin by covering all
        // of it.
        p.Clear(Color::FromBytes(10, 20, 30));
        // Builds a mapping from a sprite's own coordinates, with y upwards, to the screen, with y
        // downwards: it scales, turns and then moves to (x, y). With place(120, 80, 1, 0) the
        // point (10, 5) lands on (130, 75). The mapping captures by value because the locals are
        // gone when the painter calls it.
        auto place = [](float x, float y, float scale, float degrees) {
            float c = std::cos(degrees * 3.14159265f / 180) * scale;
            float s = std::sin(degrees * 3.14159265f / 180) * scale;
            return Painter::Mapping([=](Vec2 q) { return Vec2{x + q.x * c - q.y * s, y - (q.x * s + q.y * c)}; });
        };
        // Covers x from -10 to 250 and y from 40 to 120, so it runs past both sides of the 240
        // pixel wide target and tests cutting at the edges.
        p.Quad(gradient, {0, 0, 16, 32}, {-130, -40, 260, 80}, place(120, 80, 1, 0), Color::White());
        p.Quad(sprite, {0, 0, 40, 40}, {-20, -20, 40, 40}, place(40, 40, 1, 0), Color::White());
        p.Quad(sprite, {0, 0, 40, 40}, {-20, -20, 40, 40}, place(100, 40, 1.7f, 0), Color(0.4f, 1, 0.6f, 0.7f));
        p.Quad(sprite, {0, 0, 40, 40}, {-20, -20, 40, 40}, place(170, 50, 1.2f, 0), Color::White(), 0.6f, true, false);
        p.Quad(sprite, {0, 0, 40, 40}, {-20, -20, 40, 40}, place(60, 115, 1.4f, 33), Color::White());
        p.Quad(sprite, {0, 0, 40, 40}, {-20, -20, 40, 40}, place(200, 120, 0.6f, -70), Color(1, 1, 1, 0.5f), 1, false, true);
        // The disc reaches 25.5 pixels from (140, 110), which is 17 scaled by 1.5, so this clip
        // cuts it on the left, top and bottom.
        SDL_Rect clip{120, 90, 50, 40};
        p.SetClip(&clip);
        p.Quad(sprite, {0, 0, 40, 40}, {-20, -20, 40, 40}, place(140, 110, 1.5f, 10), Color::White());
        // Without this the fills and the strip below would be clipped too.
        p.SetClip(nullptr);
        p.Fill({5, 130, 60, 25}, Color(1, 1, 1, 0.35f));
        // Points come in pairs, lower edge then upper edge, with one colour for each point. The
        // band is 10 pixels high at the left, 20 in the middle and 8 at the right.
        std::vector<Vec2> strip{{150, 150}, {150, 140}, {180, 155}, {180, 135}, {230, 150}, {230, 142}};
        std::vector<Color> colours(strip.size(), Color(0.2f, 0.9f, 0.3f, 0.8f));
        p.Strip(strip, colours);
        p.Fill({180, 5, 55, 30}, Color(1, 0.5f, 0.25f, 1), true);
    }

    std::vector<uint8_t> Soft(unsigned threads, bool vector)
    {
        SoftRaster::UseVectorUnits(vector);
        SoftRaster raster;
        raster.SetThreads(threads);
        EXPECT_TRUE(raster.Begin(surface));
        Painter painter(renderer, &raster);
        Paint(painter);
        // Painting goes through the raster, and Run has to finish the picture before Pixels reads
        // the surface.
        raster.Run();
        return Pixels();
    }
    std::vector<uint8_t> Sdl()
    {
        Painter painter(renderer);
        Paint(painter);
        // SDL may hold draw commands in a batch. Without the flush, Pixels could copy a frame that
        // is not finished.
        SDL_RenderFlush(renderer);
        return Pixels();
    }
    std::vector<uint8_t> Pixels() const
    {
        std::vector<uint8_t> out(static_cast<size_t>(W) * H * 4);
        // Copied row by row because the surface's pitch may be larger than W * 4. The result has
        // no padding, so two pictures can be compared as whole vectors.
        for (int y = 0; y < H; ++y) {
            std::memcpy(out.data() + static_cast<size_t>(y) * W * 4, static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                        static_cast<size_t>(W) * 4);
        }
        return out;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* gradient = nullptr;
    SDL_Texture* sprite = nullptr;
};

TEST_F(SoftRasterTest, TheSamePictureWithOneThreadOrManyAndWithOrWithoutVectorUnits)
{
    // One thread without vector units is the reference, and the other settings must match it byte
    // for byte.
    std::vector<uint8_t> plain = Soft(1, false);
    EXPECT_EQ(Soft(1, true), plain);
    EXPECT_EQ(Soft(4, true), plain);
    EXPECT_EQ(Soft(3, false), plain);
}

TEST_F(SoftRasterTest, LooksLikeSdlsSoftwareRenderer)
{
    std::vector<uint8_t> ours = Soft(2, true);
    std::vector<uint8_t> sdl = Sdl();
    ASSERT_EQ(ours.size(), sdl.size());
    // Edges and filtering differ by a little; placement, orientation, tints and blending must agree.
    double total = 0;
    int far = 0;
    for (size_t i = 0; i < ours.size(); i += 4) {
        int worst = 0;
        for (size_t k = 0; k < 3; ++k) {
            int d = std::abs(int(ours[i + k]) - int(sdl[i + k]));
            total += d;
            worst = std::max(worst, d);
        }
        far += worst > 60 ? 1 : 0;
        EXPECT_EQ(ours[i + 3], 255) << "the target stays opaque";
    }
    // The average difference over the colour channels must stay below 3 levels of 255. That alone
    // could hide one small misplaced sprite, so the pixels that are off by more than 60 in some
    // channel are counted as well, and must number fewer than 38400 / 100 = 384.
    EXPECT_LT(total / (W * H * 3.0), 3.0);
    EXPECT_LT(far, W * H / 100) << "pixels far from SDL's";
}

TEST_F(SoftRasterTest, RefusesTargetsItCannotDraw)
{
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
    SoftRaster raster;
    EXPECT_FALSE(raster.Begin(small));
    EXPECT_FALSE(raster.Active());
    SDL_FreeSurface(small);
}

} // namespace
