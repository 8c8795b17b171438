/*
 * Describes the windows' shared sprites as layered recipes and files them in the art catalogue
 * under fixed names. Register builds them in one pass: panels, buttons and stars come from
 * ready-made factories, while the portraits, booster icons and close button are stacked by hand
 * from circles and emoji. BoosterIcon and GuidePortrait only return names, so Register has to run
 * before those names lead to a picture. Layer positions and sizes are measured on each recipe's
 * own canvas.
 */
#include "game/windows/WindowArt.h"

#include <array>

#include "engine/art/ArtCatalogue.h"
#include "engine/art/Palette.h"
#include "engine/art/SpriteRecipe.h"
#include "game/foundation/FoundationArt.h"

namespace {

using engine::art::ArtCatalogue;
using engine::art::Fill;
using engine::art::LayerKind;
using engine::art::Palette;
using engine::art::Rgba;
using engine::art::SpriteLayer;
using engine::art::SpriteRecipe;

// Indexed by booster number. The array size is BOOSTERS, so raising that constant without adding a
// name here still compiles and leaves a null pointer at the end.
constexpr std::array<const char*, WindowArt::BOOSTERS> BOOSTER_NAMES{"booster_moves", "booster_liners",
                                                                      "booster_bombs"};

// One guide: a person and the badge of their part of the world, in AVATAR_TYPE order.
struct Guide {
    const char* person;
    const char* badge;
    Rgba background;
};

// Row 0 belongs to guide 1, so the lookup subtracts one, and moving a row changes which face a
// guide gets. A missing row would still compile, with null strings, so GUIDES and this table must
// grow together.
constexpr std::array<Guide, WindowArt::GUIDES> GUIDE_LOOKS{{
    {"\xF0\x9F\xA7\x94\xF0\x9F\x8F\xBF", "\xF0\x9F\xAA\x83", {232, 150, 92, 255}},           // boomerang
    {"\xF0\x9F\xA7\x91\xE2\x80\x8D\xF0\x9F\xA6\xB1", "\xF0\x9F\xA7\xAD", {140, 178, 110, 255}}, // compass
    {"\xF0\x9F\x91\xA9\xF0\x9F\x8F\xBE", "\xF0\x9F\x8C\x8D", {246, 196, 86, 255}},           // globe
    {"\xF0\x9F\x91\xA7\xF0\x9F\x8F\xBB", "\xF0\x9F\x8F\xAE", {236, 116, 110, 255}},          // lantern
    {"\xF0\x9F\x91\xB3\xF0\x9F\x8F\xBD", "\xF0\x9F\x90\xAA", {236, 200, 140, 255}},          // camel
    {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xE2\x9C\x88\xEF\xB8\x8F", "\xE2\x9A\x93", {110, 160, 220, 255}}, // anchor
    {"\xF0\x9F\xA7\x91\xF0\x9F\x8F\xBC\xE2\x80\x8D\xE2\x9C\x88\xEF\xB8\x8F", "\xF0\x9F\x9A\xA2",
     {96, 140, 206, 255}},                                                                   // ship
    {"\xF0\x9F\xA7\x99", "\xF0\x9F\x8C\xBF", {120, 190, 120, 255}},                          // herb
    {"\xF0\x9F\xA7\x99\xE2\x80\x8D\xE2\x99\x80\xEF\xB8\x8F", "\xF0\x9F\x8D\x84", {170, 140, 210, 255}}, // mushroom
    {"\xF0\x9F\xA7\x91\xF0\x9F\x8F\xBD", "\xF0\x9F\xA7\x8A", {150, 206, 236, 255}},          // ice
    {"\xF0\x9F\x91\xA7\xF0\x9F\x8F\xBD", "\xE2\x9D\x84\xEF\xB8\x8F", {180, 220, 246, 255}},   // snowflake
    {"\xF0\x9F\x91\xA9\xF0\x9F\x8F\xBD\xE2\x80\x8D\xF0\x9F\xA6\xB1", "\xF0\x9F\x8C\xBA",
     {246, 150, 180, 255}},                                                                  // hibiscus
    {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\xA6\xB0", "\xF0\x9F\x93\xB7", {200, 170, 236, 255}}, // camera
    {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x94\xAC", "\xF0\x9F\x94\xAC", {170, 200, 220, 255}}, // microscope
    {"\xF0\x9F\x91\xB4\xF0\x9F\x8F\xBE", "\xF0\x9F\xAA\xB6", {214, 160, 110, 255}},          // feather
    {"\xF0\x9F\x91\xB5\xF0\x9F\x8F\xBD", "\xF0\x9F\xA5\x81", {226, 130, 96, 255}},           // drum
    {"\xF0\x9F\xA7\x91\xE2\x80\x8D\xF0\x9F\x8C\xBE", "\xF0\x9F\xA6\x92", {236, 206, 120, 255}}, // giraffe
}};

// The position is the corner of the bounding square and d its side, so the centre lies at x + d /
// 2: Circle(4, 4, 184) is centred on 96, the middle of a 192 canvas.
SpriteLayer Circle(float x, float y, float d, Fill fill, float stroke = 0)
{
    SpriteLayer l;
    l.kind = LayerKind::CIRCLE;
    l.rect = {x, y, d, d};
    l.fill = fill;
    l.stroke = stroke;
    return l;
}

SpriteRecipe Portrait(const Guide& guide)
{
    SpriteRecipe r;
    r.width = 192;
    r.height = 192;
    // Equal to the width, so the portrait measures one unit across: 192 / 192 = 1. Changing the
    // canvas size alone would change the sprite's size in the scene.
    r.pixelsPerUnit = 192;
    r.Add(Circle(4, 4, 184, Fill(guide.background, Palette::PANEL)));
    r.Add(Circle(4, 4, 184, Fill(Palette::WHITE), 6));
    r.Add(SpriteLayer::Emoji(guide.person, 30, 22, 132));
    // The badge disc is added after the person because it overlaps the portrait's corner; it ends
    // at 120 + 66 = 186, still inside the 192 canvas.
    r.Add(Circle(120, 120, 66, Fill(Palette::WHITE)));
    r.Add(Circle(120, 120, 66, Fill(Palette::FRAME), 4));
    // Shares the badge disc's centre: 130 + 46 / 2 and 120 + 66 / 2 are both 153, so moving or
    // resizing one means adjusting the other.
    r.Add(SpriteLayer::Emoji(guide.badge, 130, 130, 46));
    return r;
}

// The number indexes both colour tables unchecked, so it must be 0 to 2, which the loop in
// Register respects. A fourth booster needs a colour in each table and a case of its own, or it
// would read past their end and fall into the bomb's branch.
SpriteRecipe Booster(int booster)
{
    SpriteRecipe r;
    r.width = 160;
    r.height = 160;
    r.pixelsPerUnit = 160;
    static constexpr std::array<Rgba, 3> TOP{{{120, 214, 120, 255}, {120, 190, 250, 255}, {255, 184, 110, 255}}};
    static constexpr std::array<Rgba, 3> BOTTOM{{{52, 150, 70, 255}, {40, 110, 200, 255}, {214, 96, 40, 255}}};
    r.Add(Circle(4, 6, 152, Fill(Palette::SHADOW)));
    // Sits 4 pixels away from the shadow in y (2 against 6), which leaves a thin rim of the shadow
    // uncovered.
    r.Add(Circle(4, 2, 152, Fill(TOP[static_cast<size_t>(booster)], BOTTOM[static_cast<size_t>(booster)])));
    r.Add(Circle(4, 2, 152, Fill(Palette::WHITE), 6));
    switch (booster) {
    case 0: r.Add(SpriteLayer::Emoji("\xF0\x9F\x91\xA3", 30, 26, 100)); break; // footprints
    case 1: r.Add(SpriteLayer::Emoji("\xF0\x9F\x94\x80", 30, 26, 100)); break; // crossed arrows
    default: r.Add(SpriteLayer::Emoji("\xF0\x9F\x92\xA3", 30, 26, 100)); break; // bomb
    }
    return r;
}

} // namespace

void WindowArt::Register()
{
    static bool done = false;
    if (done) {
        return;
    }
    // Raised before the work starts, so a nested call made during registration would return at
    // once instead of adding the sprites again.
    done = true;
    FoundationArt::Register();
    ArtCatalogue::Add(PANEL, SpriteRecipe::Panel(256, 256, Fill(Palette::PANEL, Palette::PANEL_SHADE), Palette::FRAME, 6));
    ArtCatalogue::Add(INSET, SpriteRecipe::Panel(128, 128, Fill({236, 228, 214, 255}), {214, 200, 180, 255}, 3));
    ArtCatalogue::Add(BAR_BLUE, SpriteRecipe::Panel(256, 96, Fill({110, 180, 246, 255}, Palette::BLUE_DARK),
                                                    Palette::BLUE_DARK, 4));
    ArtCatalogue::Add(BAR_RED, SpriteRecipe::Panel(256, 96, Fill({246, 120, 110, 255}, Palette::RED_DARK),
                                                   Palette::RED_DARK, 4));
    ArtCatalogue::Add(BUTTON_GREEN, SpriteRecipe::Button(256, 96, Palette::GREEN, Palette::GREEN_DARK));
    ArtCatalogue::Add(BUTTON_ORANGE, SpriteRecipe::Button(256, 96, Palette::ORANGE, Palette::ORANGE_DARK));
    ArtCatalogue::Add(BUTTON_BLUE, SpriteRecipe::Button(256, 96, Palette::BLUE, Palette::BLUE_DARK));
    ArtCatalogue::Add(BUTTON_RED, SpriteRecipe::Button(256, 96, Palette::RED, Palette::RED_DARK));

    SpriteRecipe close;
    close.width = close.height = 96;
    close.pixelsPerUnit = 96;
    close.Add(Circle(4, 6, 88, Fill(Palette::SHADOW)));
    close.Add(Circle(4, 2, 88, Fill(Palette::RED, Palette::RED_DARK)));
    close.Add(Circle(4, 2, 88, Fill(Palette::WHITE), 5));
    // Centred on the disc rather than on the canvas: 22 + 48 / 2 = 46 matches 2 + 88 / 2 = 46,
    // while the canvas middle is 48.
    close.Add(SpriteLayer::Emoji("\xE2\x9C\x96\xEF\xB8\x8F", 24, 22, 48)); // heavy multiplication x
    ArtCatalogue::Add(CLOSE, close);

    ArtCatalogue::Add(STAR, SpriteRecipe::Star(128, Fill(Palette::YELLOW, Palette::GOLD), Palette::GOLD_DARK, 5));
    ArtCatalogue::Add(STAR_EMPTY, SpriteRecipe::Star(128, Fill({214, 204, 188, 255}), {180, 166, 146, 255}, 5));
    ArtCatalogue::Add(BADGE, SpriteRecipe::Circle(64, Fill(Palette::RED, Palette::RED_DARK), Palette::WHITE, 4));

    // The factory's result is an ordinary recipe that still takes layers, so the mark goes on top
    // before the recipe is filed. Its place follows from the size: 14 + 36 / 2 = 32, the middle of
    // 64.
    SpriteRecipe tick = SpriteRecipe::Circle(64, Fill(Palette::GREEN, Palette::GREEN_DARK), Palette::WHITE, 4);
    tick.Add(SpriteLayer::Emoji("\xE2\x9C\x94\xEF\xB8\x8F", 14, 14, 36)); // check mark
    ArtCatalogue::Add(TICK, tick);
    SpriteRecipe plus = SpriteRecipe::Circle(64, Fill(Palette::GREEN, Palette::GREEN_DARK), Palette::WHITE, 4);
    plus.Add(SpriteLayer::Emoji("\xE2\x9E\x95", 14, 14, 36)); // plus
    ArtCatalogue::Add(PLUS, plus);
    // Alpha 200 of 255 leaves the disc about 78% opaque, so whatever it is laid over can still be
    // made out.
    SpriteRecipe lock = SpriteRecipe::Circle(160, Fill({120, 120, 132, 200}), Palette::WHITE, 6);
    lock.Add(SpriteLayer::Emoji("\xF0\x9F\x94\x92", 36, 32, 88)); // padlock
    ArtCatalogue::Add(LOCK, lock);
    ArtCatalogue::Add(SLOT, SpriteRecipe::Circle(160, Fill({236, 228, 214, 255}), {214, 200, 180, 255}, 4));
    ArtCatalogue::Add(HINT, SpriteRecipe::Panel(160, 64, Fill(Palette::YELLOW, Palette::GOLD), Palette::GOLD_DARK, 3));
    ArtCatalogue::Add(BROKEN_HEART, SpriteRecipe::Emoji("\xF0\x9F\x92\x94", 128));
    SpriteRecipe moves = SpriteRecipe::Circle(128, Fill({120, 190, 250, 255}, Palette::BLUE_DARK), Palette::WHITE, 5);
    moves.Add(SpriteLayer::Emoji("\xF0\x9F\x91\xA3", 24, 24, 80)); // footprints
    ArtCatalogue::Add(MOVES_PLUS, moves);
    ArtCatalogue::Add(SPARK, SpriteRecipe::Star(64, Fill(Palette::WHITE, Palette::YELLOW)));

    for (int b = 0; b < BOOSTERS; ++b) {
        ArtCatalogue::Add(BOOSTER_NAMES[static_cast<size_t>(b)], Booster(b));
    }
    // Counts from 1 like the guide numbers: g = 17 files row 16 as guide_17. The key comes from
    // GuidePortrait itself, so registration and lookup cannot drift apart.
    for (int g = 1; g <= GUIDES; ++g) {
        ArtCatalogue::Add(GuidePortrait(static_cast<AVATAR_TYPE>(g)), Portrait(GUIDE_LOOKS[static_cast<size_t>(g - 1)]));
    }
}

std::string WindowArt::BoosterIcon(int booster)
{
    // Checked before indexing, so a bad number cannot read outside the table: 3 and -1 both give
    // booster_moves.
    return BOOSTER_NAMES[static_cast<size_t>(booster >= 0 && booster < BOOSTERS ? booster : 0)];
}

std::string WindowArt::GuidePortrait(AVATAR_TYPE guide)
{
    int g = static_cast<int>(guide);
    // Keeps the result among the names that Register files: 5 gives guide_5, while 0 and 18 both
    // give guide_1.
    return "guide_" + std::to_string(g >= 1 && g <= GUIDES ? g : 1);
}
