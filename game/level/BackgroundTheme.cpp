/*
 * Draws the level backgrounds from code: a table gives the look of each theme, recipe helpers turn
 * it into layered sprites, and Build arranges those sprites as UI elements. RegisterArt adds a
 * theme's sprites to the catalogue once, under names made by the same functions that Build uses to
 * refer to them. Build and PropSprite call it themselves, so art exists before its name is used.
 * Recipe coordinates run down from the top of the sprite, while UI anchors run up from the bottom
 * of the screen.
 */
#include "game/level/BackgroundTheme.h"

#include <algorithm>
#include <set>

#include "engine/art/ArtCatalogue.h"
#include "engine/art/SpriteRecipe.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/level/BackgroundBob.h"

using engine::art::ArtCatalogue;
using engine::art::Fill;
using engine::art::LayerKind;
using engine::art::Rgba;
using engine::art::SpriteLayer;
using engine::art::SpriteRecipe;

namespace {

using Band = BackgroundTheme::Band;
using Landmark = BackgroundTheme::Landmark;

// The table is built at the first call and then stays unchanged, which lets Find hand out pointers
// into it. Themes have between one and three props; code that places props must therefore repeat
// them or show fewer.
const std::vector<BackgroundTheme::Look>& Looks()
{
    static const std::vector<BackgroundTheme::Look> looks = {
        {"Water", {112, 192, 246, 255}, {206, 238, 255, 255}, {146, 206, 118, 255}, {104, 176, 96, 255},
         {104, 180, 236, 255}, {58, 128, 206, 255}, Band::HILLS, Band::WAVES, Landmark::NONE, true,
         {"🦆", "🪷", "🐟"}},
        {"Tropics", {72, 206, 222, 255}, {202, 246, 240, 255}, {84, 190, 138, 255}, {58, 158, 116, 255},
         {252, 230, 168, 255}, {236, 202, 132, 255}, Band::HILLS, Band::DUNES, Landmark::NONE, true,
         {"🌴", "🦜", "🥥"}},
        {"Jungle", {100, 176, 132, 255}, {196, 232, 190, 255}, {44, 122, 72, 255}, {30, 96, 56, 255},
         {70, 156, 74, 255}, {42, 122, 52, 255}, Band::HILLS, Band::HILLS, Landmark::NONE, true,
         {"🌳", "🐒", "🌿"}},
        {"Snow", {162, 204, 240, 255}, {232, 244, 253, 255}, {206, 220, 240, 255}, {166, 188, 222, 255},
         {252, 253, 255, 255}, {214, 228, 246, 255}, Band::PEAKS, Band::DUNES, Landmark::NONE, true,
         {"⛄", "🌲", "❄️"}},
        {"Desert", {246, 202, 132, 255}, {255, 240, 204, 255}, {230, 186, 110, 255}, {210, 160, 88, 255},
         {246, 212, 134, 255}, {228, 182, 98, 255}, Band::DUNES, Band::DUNES, Landmark::NONE, true,
         {"🌵", "🦎"}},
        {"Ocean", {52, 128, 214, 255}, {150, 208, 246, 255}, {44, 106, 196, 255}, {30, 80, 162, 255},
         {30, 84, 172, 255}, {18, 56, 134, 255}, Band::WAVES, Band::WAVES, Landmark::NONE, true,
         {"🐠", "🐙", "🐚"}},
        {"Magic", {72, 48, 132, 255}, {214, 142, 200, 255}, {118, 78, 168, 255}, {84, 52, 134, 255},
         {68, 116, 96, 255}, {44, 84, 72, 255}, Band::HILLS, Band::HILLS, Landmark::NONE, false,
         {"🍄", "🌙", "✨"}},
        {"Treasure", {226, 150, 70, 255}, {255, 226, 150, 255}, {176, 116, 62, 255}, {140, 88, 48, 255},
         {244, 206, 106, 255}, {220, 168, 64, 255}, Band::HILLS, Band::DUNES, Landmark::NONE, true,
         {"💎", "🪙", "🗝️"}},
        {"China", {255, 196, 166, 255}, {255, 236, 218, 255}, {152, 182, 156, 255}, {118, 150, 126, 255},
         {126, 184, 112, 255}, {88, 150, 84, 255}, Band::PEAKS, Band::HILLS, Landmark::NONE, true,
         {"🏯", "🐼", "🎋"}},
        {"Mountains", {132, 176, 222, 255}, {212, 230, 246, 255}, {118, 136, 168, 255}, {92, 108, 140, 255},
         {112, 164, 110, 255}, {78, 132, 82, 255}, Band::PEAKS, Band::HILLS, Landmark::NONE, true,
         {"🏔️", "🦅"}},
        {"Auntum", {248, 166, 88, 255}, {255, 224, 166, 255}, {210, 112, 52, 255}, {176, 82, 40, 255},
         {186, 126, 62, 255}, {150, 96, 44, 255}, Band::HILLS, Band::HILLS, Landmark::NONE, true,
         {"🍁", "🦔", "🍂"}},
        {"Egypt", {242, 212, 160, 255}, {255, 242, 210, 255}, {226, 186, 120, 255}, {204, 160, 96, 255},
         {240, 206, 140, 255}, {222, 178, 108, 255}, Band::DUNES, Band::DUNES, Landmark::PYRAMIDS, true,
         {"🐫"}},
        {"Canyon", {238, 156, 106, 255}, {255, 216, 172, 255}, {192, 92, 60, 255}, {156, 68, 48, 255},
         {212, 124, 82, 255}, {178, 94, 60, 255}, Band::MESAS, Band::DUNES, Landmark::NONE, true,
         {"🌵", "🦂"}},
        {"Amazon", {112, 196, 168, 255}, {204, 240, 218, 255}, {50, 140, 82, 255}, {34, 108, 62, 255},
         {74, 162, 150, 255}, {46, 124, 118, 255}, Band::HILLS, Band::WAVES, Landmark::NONE, true,
         {"🐸", "🦜", "🐊"}},
        {"Aztec", {144, 206, 198, 255}, {222, 246, 232, 255}, {72, 150, 82, 255}, {50, 120, 62, 255},
         {96, 172, 82, 255}, {66, 140, 60, 255}, Band::HILLS, Band::HILLS, Landmark::STEPPED, true,
         {"🌽", "🐍"}},
        {"Lava", {96, 44, 46, 255}, {222, 112, 70, 255}, {72, 42, 44, 255}, {48, 28, 32, 255},
         {120, 52, 34, 255}, {78, 30, 24, 255}, Band::PEAKS, Band::DUNES, Landmark::VOLCANO, false,
         {"🔥", "🌋"}},
        {"Yellowstone", {146, 196, 232, 255}, {222, 236, 246, 255}, {122, 152, 94, 255}, {96, 124, 74, 255},
         {152, 172, 94, 255}, {120, 140, 70, 255}, Band::HILLS, Band::HILLS, Landmark::GEYSERS, true,
         {"🦬", "🌲"}},
        {"Sahara", {246, 184, 104, 255}, {255, 230, 172, 255}, {238, 158, 80, 255}, {214, 128, 58, 255},
         {250, 182, 92, 255}, {232, 150, 66, 255}, Band::DUNES, Band::DUNES, Landmark::NONE, false,
         {"🐪", "☀️"}},
    };
    return looks;
}

Rgba Darker(Rgba c, int by)
{
    // The subtraction is done in int, so 30 - 40 is clamped to 0 instead of wrapping round to a
    // bright value. Alpha is left alone.
    auto d = [by](uint8_t v) { return static_cast<uint8_t>(std::max(0, v - by)); };
    return {d(c.r), d(c.g), d(c.b), c.a};
}

Rgba Lighter(Rgba c, int by)
{
    // The sum is an int too, so 250 + 10 is held at 255 rather than wrapping to 4.
    auto l = [by](uint8_t v) { return static_cast<uint8_t>(std::min(255, v + by)); };
    return {l(c.r), l(c.g), l(c.b), c.a};
}

SpriteLayer Shape(LayerKind kind, float x, float y, float w, float h, Fill fill, float radius = 0, float feather = 1.5f)
{
    // x and y are the upper left corner of the layer's box, so callers place a circle by
    // subtracting its radius from the centre.
    SpriteLayer l;
    l.kind = kind;
    l.rect = {x, y, w, h};
    l.fill = fill;
    l.radius = radius;
    l.feather = feather;
    return l;
}

// A wide band whose top outline is the theme's land or water shape; its body fills to the bottom.
SpriteRecipe BandRecipe(Band band, Fill fill, int W, int H, bool nearBand, Rgba cap = Rgba{250, 252, 255, 235})
{
    SpriteRecipe r;
    r.width = W;
    r.height = H;
    const auto w = static_cast<float>(W);
    const auto h = static_cast<float>(H);
    // Offsets so that the near band's crests do not line up with the far band's.
    const float o = nearBand ? 0.17f : 0.0f;
    switch (band) {
    case Band::HILLS: {
        // Each row is centre x, top y and radius, as shares of width, height and width. In the 256
        // by 200 portrait sprite the second far hill has its centre at x 115.2, its top at y 10
        // and a radius of 128, so it runs on below the sprite.
        const float hills[4][3] = {{0.05f, 0.22f, 0.42f}, {0.45f, 0.05f, 0.50f}, {0.85f, 0.18f, 0.46f}, {1.20f, 0.10f, 0.5f}};
        for (const auto& c : hills) {
            float rad = c[2] * w;
            float cx = (c[0] - o) * w;
            r.Add(Shape(LayerKind::CIRCLE, cx - rad, c[1] * h, 2 * rad, 2 * rad, fill));
        }
        // Fills the gaps that remain between the round hills lower down.
        r.Add(Shape(LayerKind::ROUNDED_RECT, 0, 0.55f * h, w, 0.45f * h, fill));
        break;
    }
    case Band::DUNES: {
        // Each row is centre x and top y. The circles are 2.2 sprite widths across, so their arcs
        // are shallow and reach far below the bottom edge; no filling rectangle is needed.
        const float dunes[3][2] = {{0.10f, 0.30f}, {0.62f, 0.12f}, {1.15f, 0.26f}};
        for (const auto& c : dunes) {
            float rad = 1.1f * w;
            float cx = (c[0] - o) * w;
            r.Add(Shape(LayerKind::CIRCLE, cx - rad, c[1] * h, 2 * rad, 2 * rad, fill));
        }
        break;
    }
    case Band::WAVES: {
        float top = nearBand ? 0.28f * h : 0.40f * h;
        r.Add(Shape(LayerKind::ROUNDED_RECT, 0, top, w, h - top, fill));
        int crests = 12;
        // The crests stand w / 12 apart and have a radius of 0.62 of that distance, so neighbours
        // overlap. In portrait that is a spacing of 21.3 and a radius of 13.2.
        float rad = w / static_cast<float>(crests) * 0.62f;
        // Thirteen circles for twelve spacings: the extra one covers the right edge, also when the
        // near band is moved by half a spacing.
        for (int i = 0; i <= crests; ++i) {
            float cx = (static_cast<float>(i) + (nearBand ? 0.5f : 0.0f)) * w / static_cast<float>(crests);
            // The circle starts 0.45 of a radius above the water line, so just its upper part
            // shows as a crest.
            r.Add(Shape(LayerKind::CIRCLE, cx - rad, top - rad * 0.45f, 2 * rad, 2 * rad, fill));
        }
        // A light line of foam along the water.
        r.Add(Shape(LayerKind::ROUNDED_RECT, 0, top + rad * 0.9f, w, 3, Fill(Rgba{255, 255, 255, 70})));
        break;
    }
    case Band::PEAKS: {
        // Each row is left x, top y and base width; the apex is above the middle of the base.
        const float peaks[4][3] = {{-0.05f, 0.10f, 0.55f}, {0.30f, 0.00f, 0.60f}, {0.62f, 0.16f, 0.52f}, {0.92f, 0.04f, 0.58f}};
        for (const auto& p : peaks) {
            float bw = p[2] * w;
            float x = (p[0] - o) * w;
            r.Add(Shape(LayerKind::TRIANGLE, x, p[1] * h, bw, h - p[1] * h, fill));
            // A snow cap: the same triangle scaled about its apex.
            float capH = (h - p[1] * h) * 0.22f;
            // Width and height shrink by the same 0.22, which keeps the cap's sides on the slopes
            // of the peak. A far peak 153.6 wide and 200 high gets a cap 33.8 wide and 44 high.
            float capW = bw * 0.22f;
            r.Add(Shape(LayerKind::TRIANGLE, x + bw * 0.5f - capW * 0.5f, p[1] * h, capW, capH, Fill(cap)));
        }
        break;
    }
    case Band::MESAS: {
        // Each row is left x, top y and width. The tops differ in height, but the blocks all reach
        // down to the bottom edge.
        const float mesas[4][3] = {{0.00f, 0.20f, 0.30f}, {0.34f, 0.38f, 0.22f}, {0.60f, 0.08f, 0.28f}, {0.90f, 0.30f, 0.25f}};
        for (const auto& m : mesas) {
            r.Add(Shape(LayerKind::ROUNDED_RECT, (m[0] - o) * w, m[1] * h, m[2] * w, h - m[1] * h, fill, 10));
            // Rock strata.
            for (int s = 1; s <= 3; ++s) {
                // The lines lie 0.12 of the height apart below the block's own top: a top at 40 in
                // a sprite 200 high gives lines at 64, 88 and 112. They are inset by 6 on both
                // sides to stay inside the block.
                float y = m[1] * h + static_cast<float>(s) * 0.12f * h;
                r.Add(Shape(LayerKind::ROUNDED_RECT, (m[0] - o) * w + 6, y, m[2] * w - 12, 4, Fill(Rgba{0, 0, 0, 28}), 2));
            }
        }
        // Closes the gaps between the blocks near the ground, such as the one from 0.30 to 0.34 of
        // the width.
        r.Add(Shape(LayerKind::ROUNDED_RECT, 0, 0.7f * h, w, 0.3f * h, fill));
        break;
    }
    }
    return r;
}

// Appends the landmark to a finished band recipe, so it is drawn over the land. Positions are
// shares of the recipe's own size, which lets one set of numbers serve both layouts. The base
// colour matters to the volcano alone; the other landmarks bring their own colours.
void AddLandmark(SpriteRecipe& r, Landmark landmark, Rgba base)
{
    const auto w = static_cast<float>(r.width);
    const auto h = static_cast<float>(r.height);
    switch (landmark) {
    case Landmark::NONE: break;
    case Landmark::PYRAMIDS: {
        Rgba sand{236, 198, 124, 255};
        // Each row is left x, a shift downward and the base width. The shift sets the second
        // pyramid's foot lower than the first one's.
        const float pyramids[2][3] = {{0.16f, 0.20f, 0.30f}, {0.52f, 0.32f, 0.22f}};
        for (const auto& p : pyramids) {
            float bw = p[2] * w;
            // The height follows the width but is capped for flat sprites. In portrait the first
            // pyramid is 76.8 wide and 47.6 high, with its foot at y 136.
            float ph = std::min(bw * 0.62f, h * 0.8f);
            float top = h * 0.62f - ph + p[1] * h * 0.3f;
            r.Add(Shape(LayerKind::TRIANGLE, p[0] * w, top, bw, ph, Fill(Lighter(sand, 10), sand)));
            // The shaded face: the right half, darker.
            SpriteLayer shade = Shape(LayerKind::TRIANGLE, p[0] * w + bw * 0.5f, top, bw * 0.5f, ph, Fill(Darker(sand, 40)));
            // Moves the tip to the left edge of this half-width triangle, which is the centre line
            // of the pyramid, so both triangles share one summit.
            shade.apex = 0.0f;
            r.Add(shade);
        }
        break;
    }
    case Landmark::STEPPED: {
        Rgba stone{188, 170, 130, 255};
        float cx = 0.3f * w;
        float bottom = h * 0.62f;
        // Builds from the ground up: the tiers narrow from 0.32 to 0.12 of the width and get
        // lighter by 6 a step. In portrait they are 18 high and climb from y 124 to y 34.
        for (int step = 0; step < 5; ++step) {
            float sw = (0.32f - 0.05f * static_cast<float>(step)) * w;
            float sh = h * 0.09f;
            float y = bottom - static_cast<float>(step + 1) * sh;
            // The extra unit of height makes a tier overlap the one beneath it, so no seam shows
            // between them.
            r.Add(Shape(LayerKind::ROUNDED_RECT, cx - sw * 0.5f, y, sw, sh + 1, Fill(Lighter(stone, step * 6), Darker(stone, 20)), 2));
        }
        float tw = 0.08f * w;
        float th = h * 0.1f;
        // The small house stands on the fifth tier, hence the offset of five tier heights from the
        // ground.
        r.Add(Shape(LayerKind::ROUNDED_RECT, cx - tw * 0.5f, bottom - 5 * h * 0.09f - th, tw, th, Fill(Darker(stone, 30)), 2));
        // The stairway up the middle.
        r.Add(Shape(LayerKind::ROUNDED_RECT, cx - 0.025f * w, bottom - 5 * h * 0.09f, 0.05f * w, 5 * h * 0.09f, Fill(Darker(stone, 45)), 1));
        break;
    }
    case Landmark::GEYSERS: {
        const float geysers[2][2] = {{0.22f, 0.12f}, {0.74f, 0.30f}};
        for (const auto& g : geysers) {
            // Puffs grow, rise and thin out together: the radius goes from 0.035 to 0.083 of the
            // width and alpha from 220 to 100. In portrait the first geyser's centres climb from
            // about y 114 to y 21.
            for (int puff = 0; puff < 5; ++puff) {
                float rad = (0.035f + 0.012f * static_cast<float>(puff)) * w;
                float y = h * 0.62f - static_cast<float>(puff) * rad * 1.1f - g[1] * h * 0.4f;
                r.Add(Shape(LayerKind::CIRCLE, g[0] * w - rad, y - rad, 2 * rad, 2 * rad,
                            Fill(Rgba{255, 255, 255, static_cast<uint8_t>(220 - 30 * puff)}), 0, 6));
            }
        }
        break;
    }
    case Landmark::VOLCANO: {
        // The cone spans 0.46 to 0.92 of the width, and the soft glow is centred on the same
        // middle line, so it surrounds the summit.
        float bw = 0.46f * w;
        float x = 0.46f * w;
        r.Add(Shape(LayerKind::TRIANGLE, x, h * 0.12f, bw, h * 0.88f, Fill(Lighter(base, 50), Lighter(base, 20))));
        r.Add(Shape(LayerKind::CIRCLE, x + bw * 0.5f - 0.06f * w, h * 0.04f, 0.12f * w, 0.12f * w, Fill(Rgba{255, 140, 40, 200}), 0, 10));
        break;
    }
    }
}

// Names of the themes whose art is already in the catalogue, kept for the whole run.
std::set<std::string>& Registered()
{
    static std::set<std::string> done;
    return done;
}

// Band sprite sizes: wider for landscape, so the shapes keep their proportions when stretched.
constexpr int PORTRAIT_W = 256;
constexpr int PORTRAIT_H = 200;
constexpr int LANDSCAPE_W = 512;
constexpr int LANDSCAPE_H = 150;

engine::GameObject* Element(const char* name, engine::GameObject* parent, engine::Vec2 anchorMin,
                            engine::Vec2 anchorMax, const std::string& sprite)
{
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    // The element fills the rectangle between its anchors; with a zero sizeDelta it stretches with
    // the screen and keeps no size of its own.
    rt->SetAnchors(anchorMin, anchorMax);
    rt->sizeDelta = {0, 0};
    auto* image = o->AddComponent<engine::Image>(sprite);
    // Background pictures must not catch pointer events meant for the game.
    image->raycastTarget = false;
    return o;
}

engine::GameObject* Picture(const char* name, engine::GameObject* parent, engine::Vec2 anchor, float size,
                            const std::string& sprite)
{
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    // Unlike Element, this gives a fixed size around one anchor point. The box is square, so
    // preserveAspect is what keeps the 160 by 80 cloud from being distorted.
    rt->Place(anchor, {0, 0}, {size, size});
    auto* image = o->AddComponent<engine::Image>(sprite);
    image->raycastTarget = false;
    image->preserveAspect = true;
    return o;
}

} // namespace

// Compares the whole name, case included, and returns null for an unknown theme. The pointer
// refers to the static table, so callers may keep it but must not delete it.
const BackgroundTheme::Look* BackgroundTheme::Find(const std::string& theme)
{
    for (const Look& look : Looks()) {
        if (theme == look.name) {
            return &look;
        }
    }
    return nullptr;
}

std::string BackgroundTheme::SkySprite(const std::string& theme) { return "background/" + theme + "/sky"; }

std::string BackgroundTheme::BandSprite(const std::string& theme, bool nearBand, bool landscape)
{
    return "background/" + theme + (nearBand ? "/near" : "/far") + (landscape ? "_landscape" : "_portrait");
}

int BackgroundTheme::PropCount(const std::string& theme)
{
    const Look* look = Find(theme);
    return look == nullptr ? 0 : static_cast<int>(look->props.size());
}

std::string BackgroundTheme::PropSprite(const std::string& theme, int i)
{
    int n = PropCount(theme);
    if (n == 0) {
        return {};
    }
    // Registering here lets a caller use prop sprites before the theme's background has been
    // built, as BackgroundDecor may do.
    RegisterArt(theme);
    // Wraps negative indices as well, since % keeps the sign in C++: with three props, 4 gives 1,
    // and -1 gives -1 + 3 = 2.
    return "background/" + theme + "/prop_" + std::to_string(((i % n) + n) % n);
}

void BackgroundTheme::RegisterArt(const std::string& theme)
{
    const Look* look = Find(theme);
    // The order of the two tests matters: an unknown theme leaves before insert, so it is not
    // recorded as done. For a known one, insert succeeds just the first time.
    if (look == nullptr || !Registered().insert(theme).second) {
        return;
    }
    ArtCatalogue::Add(SkySprite(theme), SpriteRecipe::Gradient(8, 256, Fill(look->skyTop, look->skyBottom)));
    // Both layouts are registered together, so turning the screen later needs no further
    // registration.
    for (bool landscape : {false, true}) {
        int W = landscape ? LANDSCAPE_W : PORTRAIT_W;
        int H = landscape ? LANDSCAPE_H : PORTRAIT_H;
        // Lava peaks glow at the top instead of carrying snow.
        Rgba cap = look->landmark == Landmark::VOLCANO ? Rgba{255, 120, 50, 210} : Rgba{250, 252, 255, 235};
        SpriteRecipe far = BandRecipe(look->far, Fill(look->farTop, look->farBottom), W, H, false, cap);
        // The landmark goes into the far band only, so the near band, which is added to the scene
        // later, can stand in front of its foot. Passing farTop tints the volcano like the land
        // around it.
        AddLandmark(far, look->landmark, look->farTop);
        ArtCatalogue::Add(BandSprite(theme, false, landscape), far);
        ArtCatalogue::Add(BandSprite(theme, true, landscape), BandRecipe(look->near, Fill(look->nearTop, look->nearBottom), W, H, true));
    }
    for (size_t i = 0; i < look->props.size(); ++i) {
        ArtCatalogue::Add("background/" + theme + "/prop_" + std::to_string(i), SpriteRecipe::Emoji(look->props[i], 128));
    }
    // The sun and the cloud do not depend on the theme, so they are added along with the first
    // theme that gets here.
    static bool shared = false;
    if (!shared) {
        shared = true;
        SpriteRecipe sun;
        sun.width = sun.height = 128;
        sun.Add(Shape(LayerKind::CIRCLE, 4, 4, 120, 120, Fill(Rgba{255, 246, 200, 110}), 0, 24));
        sun.Add(Shape(LayerKind::CIRCLE, 30, 30, 68, 68, Fill(Rgba{255, 250, 220, 255}, Rgba{255, 226, 140, 255}), 0, 2));
        ArtCatalogue::Add("background/sun", sun);
        SpriteRecipe cloud;
        cloud.width = 160;
        cloud.height = 80;
        Fill white(Rgba{255, 255, 255, 225});
        cloud.Add(Shape(LayerKind::CIRCLE, 10, 30, 50, 50, white, 0, 2));
        cloud.Add(Shape(LayerKind::CIRCLE, 40, 6, 70, 70, white, 0, 2));
        cloud.Add(Shape(LayerKind::CIRCLE, 92, 22, 56, 56, white, 0, 2));
        cloud.Add(Shape(LayerKind::ROUNDED_RECT, 30, 52, 100, 28, white, 14, 2));
        ArtCatalogue::Add("background/cloud", cloud);
    }
}

// Creates the elements from back to front: sky, sun and clouds, far band, near band, props.
// Changing that order changes what covers what. The new root has no parent yet; placing it is left
// to the caller.
engine::GameObject* BackgroundTheme::Build(const std::string& theme, bool landscape)
{
    engine::GameObject* root = engine::GameObject::Create(std::string("Background") + theme + (landscape ? "Landscape" : "Portrait"));
    root->AddComponent<engine::RectTransform>()->Stretch();
    const Look* look = Find(theme);
    // An unknown theme yields an empty stretched root instead of null, so callers get an object in
    // either case.
    if (look == nullptr) {
        return root;
    }
    RegisterArt(theme);
    Element("Sky", root, {0, 0}, {1, 1}, SkySprite(theme));
    if (look->sun) {
        Picture("Sun", root, landscape ? engine::Vec2{0.23f, 0.88f} : engine::Vec2{0.82f, 0.93f}, landscape ? 96.0f : 120.0f, "background/sun");
        // Each row is anchor x, anchor y and scale. The scale sets both size and drift, so small
        // clouds move more slowly and seem farther away.
        const float clouds[3][3] = {{0.15f, 0.80f, 1.0f}, {0.55f, 0.72f, 0.8f}, {0.85f, 0.62f, 0.7f}};
        for (int i = 0; i < 3; ++i) {
            float y = landscape ? clouds[i][1] + 0.08f : clouds[i][1];
            engine::GameObject* cloud = Picture("Cloud", root, {clouds[i][0], y}, 130 * clouds[i][2], "background/cloud");
            auto* bob = cloud->AddComponent<BackgroundBob>();
            bob->amplitude = 3;
            // Periods of 7, 8 and 9 seconds keep the clouds from bobbing in step.
            bob->period = 7.0f + static_cast<float>(i);
            // The full-size cloud moves 0.006 of the width per second, so it needs about 233
            // seconds for the 1.4 wide wrap of BackgroundBob.
            bob->drift = 0.006f * clouds[i][2];
        }
    }
    // Both bands start at the bottom edge, and the near one is about half as high, so the far band
    // shows above it. Landscape gives them a larger share because the screen is lower there.
    Element("Far", root, {0, 0}, {1, landscape ? 0.46f : 0.36f}, BandSprite(theme, false, landscape));
    Element("Near", root, {0, 0}, {1, landscape ? 0.24f : 0.19f}, BandSprite(theme, true, landscape));

    // Props where the board leaves room: portrait the bottom strip and the top corners, landscape the
    // sides of the board.
    struct Spot {
        float x, y, size;
    };
    // Portrait: the strip between the board and the power-up panel; landscape: the gaps between the
    // board and the side panels.
    const std::vector<Spot> portrait = {{0.18f, 0.14f, 62}, {0.82f, 0.145f, 60}, {0.41f, 0.13f, 46}, {0.62f, 0.135f, 46}};
    const std::vector<Spot> wide = {{0.23f, 0.10f, 90}, {0.865f, 0.10f, 80}, {0.23f, 0.42f, 62},
                                    {0.865f, 0.46f, 58}, {0.225f, 0.70f, 52}, {0.86f, 0.76f, 52}};
    const auto& spots = landscape ? wide : portrait;
    // A theme with few props shows each at most twice.
    size_t shown = std::min(spots.size(), 2 * look->props.size());
    for (size_t i = 0; i < shown; ++i) {
        engine::GameObject* prop = Picture("Prop", root, {spots[i].x, spots[i].y}, spots[i].size, PropSprite(theme, static_cast<int>(i)));
        auto* bob = prop->AddComponent<BackgroundBob>();
        bob->amplitude = 2.5f;
        // Period and phase both depend on the index, so the props do not bob in unison: the first
        // has 3.2 seconds and no offset, the third 4 seconds and an offset of 1.4.
        bob->period = 3.2f + 0.4f * static_cast<float>(i);
        bob->phase = 0.7f * static_cast<float>(i);
    }
    return root;
}
