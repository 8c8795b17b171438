/*
 * Draws the board's pictures in code, as recipes of circles, bars, stars and emoji, and adds each
 * to the ArtCatalogue under a "board/..." name. Register does this once for the whole program; the
 * name functions give callers the same strings the recipes were added under. PieceSprite,
 * MonsterSprite and MonsterProjectileSprite call Register themselves, while the other name
 * functions only build the string, so their art exists once Register has run. Within a recipe the
 * order of the layers matters, as later ones lie over earlier ones.
 */
#include "game/board/BoardArt.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/art/ArtCatalogue.h"
#include "engine/art/Palette.h"
#include "engine/art/SpriteRecipe.h"
#include "game/foundation/ChipCodes.h"

namespace {

using engine::art::ArtCatalogue;
using engine::art::Fill;
using engine::art::LayerKind;
using engine::art::Palette;
using engine::art::Rgba;
using engine::art::SpriteLayer;
using engine::art::SpriteRecipe;

// Side of a one-cell recipe. Many offsets below are plain numbers that sit centred on a side of
// 100, such as an emoji of 80 placed at 10, so a change of the cell size means going through them
// too.
constexpr int S = BoardArt::CELL_PIXELS;

// One animal and one colour per piece colour 1..7, so that a colour reads at a glance. The missions
// and tutorials name the animals by colour (yellow birds, orange tigers, red butterflies, blue
// octopuses, green frogs, hedgehogs), so each colour shows that animal; violet, which no text names,
// has an animal of its own.
struct Animal {
    // The UTF-8 bytes are written as escapes, so the picture does not depend on the encoding the
    // source is compiled with.
    const char* emoji;
    Rgba disc;
    Rgba rim;
};
// Indexed by the colour minus one, so the order of the rows is fixed by the piece codes: colour 5
// is animals[4], the octopus.
const Animal animals[7] = {
    {"\xF0\x9F\x90\xA5", {255, 214, 64, 255}, {214, 160, 20, 255}},  // chick (a bird), yellow
    {"\xF0\x9F\x90\xAF", {255, 150, 50, 255}, {210, 96, 20, 255}},   // tiger, orange
    {"\xF0\x9F\xA6\x8B", {236, 76, 80, 255}, {170, 36, 48, 255}},    // butterfly, red
    {"\xF0\x9F\xA6\x84", {168, 104, 226, 255}, {112, 60, 176, 255}}, // unicorn, violet
    {"\xF0\x9F\x90\x99", {70, 150, 236, 255}, {34, 96, 184, 255}},   // octopus, blue
    {"\xF0\x9F\x90\xB8", {96, 196, 88, 255}, {48, 140, 56, 255}},    // frog, green
    {"\xF0\x9F\xA6\x94", {176, 140, 108, 255}, {116, 86, 62, 255}},  // hedgehog, brown
};

// Each channel is capped before the cast, because 255 + 40 = 295 would otherwise wrap to 39. The
// orange disc 255, 150, 50 raised by 40 becomes 255, 190, 90; alpha stays as it was.
Rgba Lighter(Rgba c, int by) { return {static_cast<uint8_t>(std::min(255, c.r + by)), static_cast<uint8_t>(std::min(255, c.g + by)), static_cast<uint8_t>(std::min(255, c.b + by)), c.a}; }

// kind 0 plain, 1 horizontal liner, 2 vertical liner, 3 bomb; set 0 plain, 1 mushroom, 2 thief.
SpriteRecipe Piece(int colour, int kind, int set)
{
    // The colour must be 1 to 7, as the table has no row for anything else.
    const Animal& a = animals[colour - 1];
    SpriteRecipe r = SpriteRecipe::Empty(S, S, S);
    if (kind == 3) {
        // A bomb sits on a burst of gold spikes.
        SpriteLayer glow = SpriteLayer::Shape(LayerKind::STAR, 0, 0, S, S, Fill(Palette::YELLOW, Palette::GOLD_DARK));
        glow.points = 10;
        glow.inner = 0.68f;
        r.Add(glow);
    }
    // The bomb's disc is drawn smaller, so that the spikes of the star beneath it show around the
    // rim.
    float inset = kind == 3 ? 14.0f : 6.0f;
    r.Add(SpriteLayer::Shape(LayerKind::CIRCLE, inset, inset, S - 2 * inset, S - 2 * inset, Fill(Lighter(a.disc, 40), a.disc)));
    // The same circle once more, this time as an outline: the last argument is the stroke width.
    // The thief gets a heavier rim of 7 instead of 3.
    r.Add(SpriteLayer::Shape(LayerKind::CIRCLE, inset, inset, S - 2 * inset, S - 2 * inset, a.rim, set == 2 ? 7.0f : 3.0f));
    // The two stripes show the direction the liner fires in. They go on before the animal, so the
    // emoji covers their middle and stays readable; the vertical pair is the horizontal one with x
    // and y exchanged.
    if (kind == 1) {
        r.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 2, 40, S - 4, 8, Palette::WHITE));
        r.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 2, 54, S - 4, 8, Palette::WHITE));
    } else if (kind == 2) {
        r.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 40, 2, 8, S - 4, Palette::WHITE));
        r.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 54, 2, 8, S - 4, Palette::WHITE));
    }
    r.Add(SpriteLayer::Emoji(a.emoji, 20, 18, 60));
    if (set == 1) {
        r.Add(SpriteLayer::Emoji("\xF0\x9F\x8D\x84", 58, 58, 36)); // mushroom
    } else if (set == 2) {
        // The thief's badge; its view writes the counter on it.
        r.Add(SpriteLayer::Shape(LayerKind::CIRCLE, 60, 2, 36, 36, Palette::INK));
    }
    return r;
}

// The common look of pieces and monsters that have no colour of their own: a filled disc, a thin
// rim of the same size and one large emoji on top.
SpriteRecipe Pictured(const char* emoji, Fill disc, Rgba rim)
{
    SpriteRecipe r = SpriteRecipe::Empty(S, S, S);
    r.Add(SpriteLayer::Shape(LayerKind::CIRCLE, 6, 6, S - 12, S - 12, disc));
    r.Add(SpriteLayer::Shape(LayerKind::CIRCLE, 6, 6, S - 12, S - 12, rim, 3));
    r.Add(SpriteLayer::Emoji(emoji, 16, 16, 68));
    return r;
}

// A stroke of 0 fills the shape and a larger one draws only its outline. The default inset of 3
// leaves a gap of 6 pixels between the layers of two neighbouring cells; an inset and radius of 0
// cover the cell to its edges.
SpriteRecipe CellLayer(Fill fill, float stroke = 0, float inset = 3, float radius = 12)
{
    SpriteRecipe r = SpriteRecipe::Empty(S, S, S);
    r.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, inset, inset, S - 2 * inset, S - 2 * inset, fill, stroke, radius));
    return r;
}

// One entry for each jelly colour 1 to 6. The alpha of 0 is never drawn: Register works on a copy
// and sets its alpha from the level.
const Rgba jellyColours[6] = {{255, 220, 60, 0}, {255, 150, 40, 0}, {240, 70, 70, 0}, {170, 90, 230, 0}, {60, 140, 240, 0}, {80, 200, 90, 0}};

// A frame piece: a bar along one side of its (outside) cell, shortened at a cut end; corners are
// small squares in one corner.
SpriteRecipe FramePiece(int element)
{
    // Thickness of the frame, and also the length taken off a bar at each cut end.
    constexpr float T = 10;
    SpriteRecipe r = SpriteRecipe::Empty(S, S, S);
    Rgba c = Palette::FRAME;
    // y runs downward in a recipe, so S - T as y is the bottom of the slot and 0 is its top.
    auto bar = [&](float x, float y, float w, float h) { r.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, x, y, w, h, c, 0, 3)); };
    // Which side of this slot touches the cells: the edge's element names the side of the cell.
    switch (element) {
    case 0: bar(0, S - T, S, T); break;          // UP_FULL: bar at the slot's bottom
    case 1: bar(0, 0, S, T); break;              // DOWN_FULL
    case 2: bar(0, 0, T, S); break;              // RIGHT_FULL: bar at the slot's left
    case 3: bar(S - T, 0, T, S); break;          // LEFT_FULL
    case 4: bar(S - T, 0, T, T); break;          // CORNER_IN_UP_RIGHT: in the hole's top-right corner
    case 5: bar(0, 0, T, T); break;              // CORNER_IN_UP_LEFT
    case 6: bar(S - T, S - T, T, T); break;      // CORNER_IN_DOWN_RIGHT
    case 7: bar(0, S - T, T, T); break;          // CORNER_IN_DOWN_LEFT
    // From here to 19 the bars are cut. A cut at the left or upper end moves the start to T, one
    // at the right or lower end leaves the start at 0 and only shortens the bar. With S at 100,
    // UP_CUT_LEFT covers 10 to 100, UP_CUT_RIGHT 0 to 90 and UP_CUT_BOTH 10 to 90.
    case 8: bar(T, S - T, S - 2 * T, T); break;  // UP_CUT_BOTH
    case 9: bar(T, 0, S - 2 * T, T); break;      // DOWN_CUT_BOTH
    case 10: bar(0, T, T, S - 2 * T); break;     // RIGHT_CUT_BOTH
    case 11: bar(S - T, T, T, S - 2 * T); break; // LEFT_CUT_BOTH
    case 12: bar(0, S - T, S - T, T); break;     // UP_CUT_RIGHT
    case 13: bar(T, S - T, S - T, T); break;     // UP_CUT_LEFT
    case 14: bar(0, 0, S - T, T); break;         // DOWN_CUT_RIGHT
    case 15: bar(T, 0, S - T, T); break;         // DOWN_CUT_LEFT
    case 16: bar(0, T, T, S - T); break;         // RIGHT_CUT_UP
    case 17: bar(0, 0, T, S - T); break;         // RIGHT_CUT_DOWN
    case 18: bar(S - T, T, T, S - T); break;     // LEFT_CUT_UP
    case 19: bar(S - T, 0, T, S - T); break;     // LEFT_CUT_DOWN
    // The outer corners draw the same squares as elements 4 to 7, in the same order. Their names
    // tell where the slot lies as seen from the cell, so a slot to the lower left of it has its
    // square at the top right, where the two touch.
    case 20: bar(S - T, 0, T, T); break;         // CORNER_OUT_DOWN_LEFT
    case 21: bar(0, 0, T, T); break;             // CORNER_OUT_DOWN_RIGHT
    case 22: bar(S - T, S - T, T, T); break;     // CORNER_OUT_UP_LEFT
    case 23: bar(0, S - T, T, T); break;         // CORNER_OUT_UP_RIGHT
    // An unknown element gives an empty recipe. Register asks for 0 to 23 only, so a new element
    // needs a case here and a higher limit there.
    default: break;
    }
    return r;
}

} // namespace

// Each recipe is added under the string its name function returns, so a name is spelled in one
// place and cannot drift apart from its picture.
void BoardArt::RegisterTools()
{
    // The hint: a white double-headed arrow with a soft dark edge, drawn from bars so that each head
    // narrows to a point.
    {
        SpriteRecipe arrow = SpriteRecipe::Empty(S, S, S);
        // The arrow uses a canvas of half height, which puts its middle line at y = 25 for a side
        // of 100. The numbers below are all laid out around that line.
        arrow.height = S / 2;
        // Draws the complete arrow in one colour. It runs twice: first dark and grown by 2.5, then
        // white at its true size on top, which leaves the dark one showing as an edge.
        auto shape = [&](Rgba colour, float grow) {
            arrow.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 20 - grow, 21 - grow, S - 40 + 2 * grow, 8 + 2 * grow, colour, 0, 3));
            // Each head is made of twelve upright slivers, growing from 4 high at x = 2 to 42.5
            // high at x = 24. They are 3 wide but only 2 apart, so they overlap without gaps. The
            // second call mirrors each sliver to the right end.
            for (int step = 0; step < 12; ++step) {
                const float h = 4.0f + 3.5f * static_cast<float>(step) + 2 * grow;
                const float x = 2.0f + 2.0f * static_cast<float>(step) - grow;
                arrow.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, x, 25 - h / 2, 3 + grow, h, colour, 0, 1));
                arrow.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, S - x - 3 - grow, 25 - h / 2, 3 + grow, h, colour, 0, 1));
            }
        };
        shape(Rgba{40, 30, 60, 150}, 2.5f);
        shape(Palette::WHITE, 0.0f);
        ArtCatalogue::Add(TipArrowSprite(), arrow);
    }
    {
        SpriteRecipe hammer = SpriteRecipe::Empty(S, S, S);
        hammer.Add(SpriteLayer::Emoji("\xF0\x9F\x94\xA8", 10, 10, 80));
        ArtCatalogue::Add(HammerSprite(), hammer);
    }
    {
        SpriteRecipe leaf = SpriteRecipe::Empty(S, S, S);
        leaf.Add(SpriteLayer::Emoji("\xF0\x9F\x8D\x83", 10, 10, 80));
        ArtCatalogue::Add(LeafSprite(), leaf);
    }
    {
        SpriteRecipe sparkle = SpriteRecipe::Empty(S, S, S);
        SpriteLayer star = SpriteLayer::Shape(LayerKind::STAR, 10, 10, S - 20, S - 20, Palette::WHITE);
        // Four points with a small inner share make thin rays; the bomb's star, with ten points
        // and 0.68, has short spikes instead.
        star.points = 4;
        star.inner = 0.3f;
        sparkle.Add(star);
        ArtCatalogue::Add(SparkleSprite(), sparkle);
    }
    {
        // The dot that flies from a power-up button: a bright core in a soft glow.
        SpriteRecipe glow = SpriteRecipe::Empty(S, S, S);
        SpriteLayer halo = SpriteLayer::Shape(LayerKind::CIRCLE, 5, 5, S - 10, S - 10, Rgba{255, 240, 180, 120});
        halo.feather = 30;
        glow.Add(halo);
        SpriteLayer core = SpriteLayer::Shape(LayerKind::CIRCLE, 30, 30, 40, 40, Fill(Palette::WHITE, Rgba{255, 230, 140, 255}));
        core.feather = 6;
        glow.Add(core);
        ArtCatalogue::Add(ToolGlowSprite(), glow);
    }
    {
        // A stolen move: "-1" on a red badge.
        SpriteRecipe badge = SpriteRecipe::Empty(S, S, S);
        // The multiplication has to come first, since 3 / 5 in integers is 0. A side of 100 gives
        // a height of 60.
        badge.height = S * 3 / 5;
        badge.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 4, 4, S - 8, S * 3 / 5 - 8, Fill(Rgba{240, 80, 80, 255}, Rgba{190, 30, 40, 255}), 0, 24));
        badge.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 4, 4, S - 8, S * 3 / 5 - 8, Palette::WHITE, 4, 24));
        // The text is built from bars: this one is the minus sign, and the next three are the
        // stem, the flag and the foot of the digit. Minus and stem share the middle line y = 31.
        badge.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 18, 27, 26, 8, Palette::WHITE, 0, 3));
        badge.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 58, 14, 9, 34, Palette::WHITE, 0, 3));
        badge.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 50, 14, 12, 7, Palette::WHITE, 0, 3));
        badge.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 50, 43, 26, 6, Palette::WHITE, 0, 3));
        ArtCatalogue::Add(StolenMoveSprite(), badge);
    }
}

void BoardArt::RegisterMonster()
{
    {
        // Two cells wide: a soft rounded plate the monster stands on.
        SpriteRecipe plate = SpriteRecipe::Empty(S, S, S);
        plate.width = plate.height = 2 * S;
        plate.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 8, 8, 2 * S - 16, 2 * S - 16, Fill(Rgba{255, 246, 230, 235}, Rgba{236, 206, 176, 235}), 0, 36));
        ArtCatalogue::Add(MonsterPlateSprite(), plate);
    }
    for (bool broken : {false, true}) {
        SpriteRecipe frame = SpriteRecipe::Empty(S, S, S);
        // The frame has the same canvas as the plate, so the two line up when one is laid over the
        // other at the same size.
        frame.width = frame.height = 2 * S;
        const Rgba rim = broken ? Rgba{150, 110, 90, 255} : Palette::GOLD_DARK;
        frame.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 6, 6, 2 * S - 12, 2 * S - 12, rim, 9, 38));
        frame.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 12, 12, 2 * S - 24, 2 * S - 24, Rgba{255, 255, 255, 150}, 3, 32));
        // There is one crack on each side, in the order top, left, bottom, right. The positions
        // are fixed numbers for a canvas of 200: the lower one runs from 164 to 198, as far from
        // its edge as the upper one is from 0.
        if (broken) {
            // Cracks: a few dark slivers across the rim.
            frame.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 30, 2, 5, 34, Rgba{60, 40, 30, 230}, 0, 2));
            frame.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 2, 130, 34, 5, Rgba{60, 40, 30, 230}, 0, 2));
            frame.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 160, 164, 5, 34, Rgba{60, 40, 30, 230}, 0, 2));
            frame.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 164, 40, 34, 5, Rgba{60, 40, 30, 230}, 0, 2));
        }
        ArtCatalogue::Add(MonsterFrameSprite(broken), frame);
    }
    {
        SpriteRecipe dizzy = SpriteRecipe::Empty(S, S, S);
        dizzy.Add(SpriteLayer::Emoji("\xF0\x9F\x92\xAB", 10, 10, 80));
        ArtCatalogue::Add(MonsterDizzySprite(), dizzy);
    }
    // Both passes draw the same shape at the same size, so the red fill covers the dark, partly
    // transparent background exactly.
    for (bool fill : {false, true}) {
        SpriteRecipe bar = SpriteRecipe::Empty(S, S, S);
        bar.height = S / 5;
        bar.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 0, 0, S, S / 5, fill ? Fill(Rgba{255, 110, 110, 255}, Rgba{200, 40, 60, 255}) : Fill(Rgba{60, 40, 50, 200}), 0, 9));
        ArtCatalogue::Add(MonsterBarSprite(fill), bar);
    }
    {
        SpriteRecipe badge = SpriteRecipe::Empty(S, S, S);
        badge.Add(SpriteLayer::Shape(LayerKind::CIRCLE, 8, 8, S - 16, S - 16, Fill(Rgba{120, 90, 220, 255}, Rgba{70, 40, 160, 255})));
        badge.Add(SpriteLayer::Shape(LayerKind::CIRCLE, 8, 8, S - 16, S - 16, Palette::WHITE, 6));
        ArtCatalogue::Add(MonsterBadgeSprite(), badge);
    }
    // Centres the emoji for whatever size is asked: 64 on a side of 100 starts at 18, and the
    // default of 80 starts at 10.
    auto emoji = [](const std::string& name, const char* e, int size = 80) {
        SpriteRecipe r = SpriteRecipe::Empty(S, S, S);
        r.Add(SpriteLayer::Emoji(e, (S - size) / 2.0f, (S - size) / 2.0f, static_cast<float>(size)));
        ArtCatalogue::Add(name, r);
    };
    // The name function called here calls Register again. That inner call returns at once, because
    // Register marks itself done before it starts adding anything.
    emoji(MonsterProjectileSprite(1), "\xF0\x9F\x94\xA5");       // fireball
    emoji(MonsterProjectileSprite(2), "\xF0\x9F\x8C\x80");       // whirl
    emoji(MonsterProjectileSprite(4), "\xF0\x9F\xAA\x99");       // gold coin
    emoji(MonsterProjectileSprite(7), "\xF0\x9F\x8C\xB1", 64);   // seed
    emoji(MonsterProjectileSprite(7, 1), "\xF0\x9F\x8C\xB8");    // the flower it opens into
    emoji(MonsterProjectileSprite(8), "\xF0\x9F\xAA\xA8", 70);   // rock
    emoji(MonsterProjectileSprite(9), "\xF0\x9F\xA7\x99", 64);   // gnome
    {
        // A snowball with a snowflake on it.
        SpriteRecipe ball = SpriteRecipe::Empty(S, S, S);
        ball.Add(SpriteLayer::Shape(LayerKind::CIRCLE, 18, 18, S - 36, S - 36, Fill(Palette::WHITE, Rgba{190, 220, 250, 255})));
        ball.Add(SpriteLayer::Emoji("\xE2\x9D\x84", 30, 30, 40));
        ArtCatalogue::Add(MonsterProjectileSprite(3), ball);
    }
    for (int level = 1; level <= 3; ++level) {
        // A drawn cage: bars and bands, more of them the higher the level.
        SpriteRecipe cage = SpriteRecipe::Empty(S, S, S);
        const Rgba iron{90, 96, 110, 255};
        cage.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 10, 10, S - 20, S - 20, iron, 6, 10));
        // Level 1 has two bars and level 3 has four, spread evenly between the side posts.
        // Dividing by a float keeps the fraction: for level 1 on a side of 100 the bars are
        // centred near 36.7 and 63.3.
        const int bars = 1 + level;
        for (int b = 1; b <= bars; ++b) {
            cage.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 10 + b * (S - 20) / (bars + 1.0f) - 3, 12, 6, S - 24, iron, 0, 3));
        }
        if (level >= 2) {
            cage.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 12, S / 2 - 3, S - 24, 6, iron, 0, 3));
        }
        ArtCatalogue::Add(MonsterProjectileSprite(6, level), cage);
    }
}

std::string BoardArt::MonsterPlateSprite() { return "board/monster_plate"; }
std::string BoardArt::MonsterFrameSprite(bool broken) { return broken ? "board/monster_frame_broken" : "board/monster_frame"; }
std::string BoardArt::MonsterDizzySprite() { return "board/monster_dizzy"; }
std::string BoardArt::MonsterBarSprite(bool fill) { return fill ? "board/monster_bar_fill" : "board/monster_bar"; }
std::string BoardArt::MonsterBadgeSprite() { return "board/monster_badge"; }
// Makes sure the art exists, then builds the name. Kind 6 is the cage, whose variant is its level
// and is forced into 1 to 3, the levels that are drawn. For other kinds variant 0 leaves the
// suffix out: kind 7 gives "board/monster_shot_7", and with variant 1 "board/monster_shot_7_1".
std::string BoardArt::MonsterProjectileSprite(int kind, int variant)
{
    Register();
    if (kind == 6) {
        return fmt::format("board/monster_cage_{}", std::clamp(variant, 1, 3));
    }
    return variant > 0 ? fmt::format("board/monster_shot_{}_{}", kind, variant) : fmt::format("board/monster_shot_{}", kind);
}

std::string BoardArt::TipArrowSprite() { return "board/tip_arrow"; }
std::string BoardArt::HammerSprite() { return "board/hammer"; }
std::string BoardArt::LeafSprite() { return "board/leaf"; }
std::string BoardArt::SparkleSprite() { return "board/sparkle"; }
std::string BoardArt::ToolGlowSprite() { return "board/tool_glow"; }
std::string BoardArt::StolenMoveSprite() { return "board/stolen_move"; }

void BoardArt::Register()
{
    static bool done = false;
    if (done) {
        return;
    }
    // This must be set before the work starts. The monster name functions used below call Register
    // themselves, and without the mark they would start it over without end.
    done = true;
    RegisterTools();
    RegisterMonster();
    for (int colour = ChipCodes::FIRST_COLOUR; colour <= ChipCodes::LAST_COLOUR; ++colour) {
        for (int kind = ChipCodes::KIND_PLAIN; kind <= ChipCodes::KIND_BOMB; ++kind) {
            // Set 0 is the plain piece, 1 the mushroom and 2 the thief. ChipSprite takes the set
            // as two flags and Piece as a number, so both arguments have to follow the same
            // numbering.
            for (int set = 0; set <= 2; ++set) {
                ArtCatalogue::Add(ChipSprite(ChipCodes::Make(kind, colour), set == 1, set == 2), Piece(colour, kind, set));
            }
        }
    }
    // The names from here to the coin are written out a second time in ChipSprite, so a change to
    // one of them has to be made in both places.
    ArtCatalogue::Add("board/rainbow", Pictured("\xF0\x9F\x8C\x88", Fill(Palette::WHITE, {220, 230, 255, 255}), Palette::PURPLE));
    ArtCatalogue::Add("board/bush_1", Pictured("\xF0\x9F\x8C\xB1", Fill({190, 240, 170, 255}, {150, 210, 130, 255}), Palette::GREEN_DARK));
    ArtCatalogue::Add("board/bush_2", Pictured("\xF0\x9F\x8C\xBF", Fill({170, 230, 150, 255}, {120, 196, 110, 255}), Palette::GREEN_DARK));
    ArtCatalogue::Add("board/bush_3", Pictured("\xF0\x9F\x8C\xB8", Fill({150, 220, 130, 255}, {96, 180, 90, 255}), Palette::GREEN_DARK));
    ArtCatalogue::Add("board/fruits", Pictured("\xF0\x9F\x8D\x8E", Fill({255, 240, 220, 255}, {255, 210, 180, 255}), Palette::RED_DARK));
    {
        SpriteRecipe coin = SpriteRecipe::Empty(S, S, S);
        coin.Add(SpriteLayer::Shape(LayerKind::CIRCLE, 10, 10, S - 20, S - 20, Fill({255, 226, 90, 255}, Palette::GOLD)));
        coin.Add(SpriteLayer::Shape(LayerKind::CIRCLE, 10, 10, S - 20, S - 20, Palette::GOLD_DARK, 5));
        SpriteLayer star = SpriteLayer::Shape(LayerKind::STAR, 30, 30, 40, 40, Palette::WHITE);
        coin.Add(star);
        ArtCatalogue::Add("board/coin", coin);
    }
    // Base cells are plain squares, so that the checkerboard reads as one surface.
    ArtCatalogue::Add("board/tile_light", CellLayer(Palette::TILE_LIGHT, 0, 0, 0));
    ArtCatalogue::Add("board/tile_dark", CellLayer(Palette::TILE_DARK, 0, 0, 0));
    for (int level = 1; level <= 3; ++level) {
        // Higher levels are more opaque: gold gets an alpha of 120, 170 and 220. The formulas in
        // this loop stay below 256 up to level 3; a further level would need the sums checked, as
        // the casts would wrap.
        auto a = static_cast<uint8_t>(70 + 50 * level);
        ArtCatalogue::Add(GoldSprite(level), CellLayer(Rgba{255, 196, 40, a}));
        ArtCatalogue::Add(IceSprite(level), CellLayer(Fill(Rgba{230, 248, 255, static_cast<uint8_t>(60 + 45 * level)}, Rgba{150, 210, 250, static_cast<uint8_t>(80 + 45 * level)})));
        // The outline thickens with the level, from 5.5 to 8 and 10.5, and the loop below adds one
        // more bar than the level, spaced evenly across the cell.
        SpriteRecipe cage = CellLayer(Rgba{70, 78, 92, 255}, 3.0f + 2.5f * static_cast<float>(level), 5);
        for (int bar = 1; bar <= level + 1; ++bar) {
            float x = static_cast<float>(S) * static_cast<float>(bar) / static_cast<float>(level + 2);
            cage.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, x - 3, 6, 6, S - 12, Rgba{70, 78, 92, 255}, 0, 2));
        }
        ArtCatalogue::Add(CageSprite(level), cage);
        // Stone darkens as the level rises: 145, 120, 95. The other end of the gradient is 30
        // lighter, and blue is 4 higher in both for a cooler tone.
        auto grey = static_cast<uint8_t>(170 - 25 * level);
        SpriteRecipe stone = CellLayer(Fill(Rgba{static_cast<uint8_t>(grey + 30), static_cast<uint8_t>(grey + 30), static_cast<uint8_t>(grey + 34), 255}, Rgba{grey, grey, static_cast<uint8_t>(grey + 4), 255}));
        stone.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 3, 3, S - 6, S - 6, Rgba{90, 90, 96, 255}, 3, 12));
        ArtCatalogue::Add(StoneSprite(level), stone);
        for (int colour = 1; colour <= 6; ++colour) {
            Rgba j = jellyColours[colour - 1];
            j.a = static_cast<uint8_t>(90 + 45 * level);
            SpriteRecipe jelly = CellLayer(j, 0, 2);
            jelly.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 12, 10, S - 24, 14, Rgba{255, 255, 255, 110}, 0, 7));
            // JellySprite takes colour and level packed into one number, so colour 2 at level 3 is
            // passed as 203.
            ArtCatalogue::Add(JellySprite(colour * 100 + level), jelly);
        }
    }
    {
        SpriteRecipe grass = CellLayer(Rgba{90, 180, 70, 200});
        grass.Add(SpriteLayer::Emoji("\xF0\x9F\x8C\xBF", 18, 18, 64));
        ArtCatalogue::Add(GrassSprite(), grass);
    }
    ArtCatalogue::Add(GreenTileSprite(), CellLayer(Rgba{110, 210, 100, 150}));
    ArtCatalogue::Add(MonsterTileSprite(), CellLayer(Rgba{60, 50, 80, 90}));
    // A yellow outline 7 wide with nothing inside, so the piece in the selected cell stays
    // visible.
    ArtCatalogue::Add(SelectorSprite(), CellLayer(Palette::YELLOW, 7, 2));
    // The limits match the cases of FramePiece, which numbers its elements from 0 to 23.
    for (int element = 0; element <= 23; ++element) {
        ArtCatalogue::Add(FrameSprite(element), FramePiece(element));
    }
    // The nine monsters in kind order: volcano, tornado, snowman, gold master, robber, poacher, flower,
    // golem, gnome; the objective views show the same pictures.
    const char* monsters[MONSTER_KINDS] = {
        "\xF0\x9F\x8C\x8B", "\xF0\x9F\x8C\xAA\xEF\xB8\x8F", "\xE2\x9B\x84", "\xF0\x9F\x91\x91", "\xF0\x9F\xA6\x9D",
        "\xF0\x9F\xA4\xA0", "\xF0\x9F\x8C\xBA", "\xF0\x9F\x97\xBF", "\xF0\x9F\xA7\x99"};
    // Kinds count from 1 and the table from 0. A change in the order of the table gives the kinds
    // each other's pictures.
    for (int kind = 1; kind <= MONSTER_KINDS; ++kind) {
        ArtCatalogue::Add(MonsterSprite(kind), Pictured(monsters[kind - 1], Fill({255, 236, 214, 255}, {246, 196, 160, 255}), Palette::FRAME));
    }
}

// Builds the name for a piece id without registering the art. The thief flag wins over the
// mushroom flag, and both matter only for coloured pieces: a bomb of colour 3 with the mushroom
// flag gives "board/mushroom_bomb_3". An id that is none of the known pieces gives an empty
// string, which callers must expect.
std::string BoardArt::ChipSprite(int id, bool isMushroom, bool isThief)
{
    if (ChipCodes::IsColoured(id)) {
        const char* set = isThief ? "thief_" : (isMushroom ? "mushroom_" : "");
        const char* kinds[4] = {"chip", "hliner", "vliner", "bomb"};
        return fmt::format("board/{}{}_{}", set, kinds[ChipCodes::Kind(id)], ChipCodes::Colour(id));
    }
    if (ChipCodes::IsBush(id)) {
        // The bush codes follow one another, so BUSH1 itself gives "board/bush_1" and the next
        // code "board/bush_2".
        return fmt::format("board/bush_{}", id - ChipCodes::BUSH1 + 1);
    }
    switch (id) {
    case ChipCodes::RAINBOW: return "board/rainbow";
    case ChipCodes::FRUITS: return "board/fruits";
    case ChipCodes::COIN: return "board/coin";
    default: return {};
    }
}

// Takes a code as stored in a level, which carries the piece and its mushroom or thief mark
// together, and splits it into the three arguments of ChipSprite.
std::string BoardArt::PieceSprite(int code)
{
    Register();
    return ChipSprite(ChipCodes::PieceOfLevelCode(code), ChipCodes::IsMushroomCode(code), ChipCodes::IsThiefCode(code));
}

// Cells whose row and column add up to an even number are light, so neighbours in a row or column
// always differ: (2, 3) is dark and (2, 4) is light.
std::string BoardArt::BaseSprite(int r, int c) { return (r + c) % 2 == 0 ? "board/tile_light" : "board/tile_dark"; }
std::string BoardArt::GoldSprite(int level) { return fmt::format("board/gold_{}", level); }
std::string BoardArt::IceSprite(int level) { return fmt::format("board/ice_{}", level); }
std::string BoardArt::CageSprite(int level) { return fmt::format("board/cage_{}", level); }
std::string BoardArt::StoneSprite(int level) { return fmt::format("board/stone_{}", level); }
// Undoes the packing: 203 becomes "board/jelly_2_3". Pictures exist for colours 1 to 6 at levels 1
// to 3.
std::string BoardArt::JellySprite(int value) { return fmt::format("board/jelly_{}_{}", value / 100, value % 100); }
std::string BoardArt::GrassSprite() { return "board/grass"; }
std::string BoardArt::GreenTileSprite() { return "board/green_tile"; }
std::string BoardArt::MonsterTileSprite() { return "board/monster_tile"; }
std::string BoardArt::MonsterSprite(int kind)
{
    // A kind outside the table gets an empty name, before any art is registered for it.
    if (kind < 1 || kind > MONSTER_KINDS) {
        return {};
    }
    Register();
    return fmt::format("board/monster_{}", kind);
}
std::string BoardArt::SelectorSprite() { return "board/selector"; }
std::string BoardArt::FrameSprite(int element) { return fmt::format("board/frame_{}", element); }
