/*
 * Composes the calendar, present and mission pictures from shapes and emoji, and supplies the
 * sprite names for them. Register files the recipes in the ArtCatalogue under names built by the
 * same helpers that give a caller its name, so both sides agree on the spelling. Four of the
 * helpers replace a number outside their range with a default one. The pictures are recipes in a
 * 128-unit square for the most part, with Badge as the common form for rewards.
 */
#include "game/map/MapRewardArt.h"

#include <array>

#include "engine/art/ArtCatalogue.h"
#include "engine/art/Palette.h"
#include "engine/art/SpriteRecipe.h"
#include "game/board/BoardArt.h"
#include "game/foundation/FoundationArt.h"
#include "game/windows/WindowArt.h"

namespace {

using engine::art::ArtCatalogue;
using engine::art::Fill;
using engine::art::LayerKind;
using engine::art::Palette;
using engine::art::Rgba;
using engine::art::SpriteLayer;
using engine::art::SpriteRecipe;

// The order matters twice: calendar rewards 0 to 4 use these indexes directly, mission rewards 1
// to 5 use them less one.
const char* const POWERUPS[5] = {"\xF0\x9F\x94\xA8", "\xF0\x9F\x94\x80", "\xF0\x9F\xA7\xAA", "\xF0\x9F\x91\xAF",
                                 "\xF0\x9F\x8C\x88"};
// Mission rewards 6, 7 and 8 take these in order, but calendar rewards 6, 12 and 11 take indexes
// 0, 1 and 2.
const char* const BOOSTERS[3] = {"\xF0\x9F\x91\xA3", "\xF0\x9F\x94\x80", "\xF0\x9F\x92\xA3"};
const char* const COIN = "\xF0\x9F\xAA\x99";
const char* const HEART = "\xE2\x9D\xA4\xEF\xB8\x8F";
const char* const GIFT = "\xF0\x9F\x8E\x81";

// One colour per present: day 1 takes index 0, day 7 index 6.
constexpr std::array<Rgba, 7> PRESENT_COLOURS{{{236, 84, 84, 255},
                                              {255, 160, 50, 255},
                                              {250, 214, 60, 255},
                                              {96, 196, 88, 255},
                                              {70, 160, 236, 255},
                                              {156, 104, 226, 255},
                                              {236, 110, 190, 255}}};

SpriteLayer Layer(LayerKind kind, float x, float y, float w, float h, Fill fill, float stroke = 0)
{
    SpriteLayer l;
    l.kind = kind;
    l.rect = {x, y, w, h};
    l.fill = fill;
    l.stroke = stroke;
    return l;
}

SpriteLayer EmojiAt(const char* utf8, float x, float y, float size)
{
    SpriteLayer l;
    l.kind = LayerKind::EMOJI;
    l.rect = {x, y, size, size};
    l.emoji = utf8;
    return l;
}

// An item on a round badge; a second, smaller emoji at its lower right when given.
SpriteRecipe Badge(const char* main, Rgba top, Rgba bottom, const char* corner = nullptr)
{
    SpriteRecipe r;
    r.width = r.height = 128;
    // 128 pixels at 128 per unit make a badge one unit wide.
    r.pixelsPerUnit = 128;
    // Layers stack in the order added. The shadow disc lies 4 lower than the coloured one, so a
    // thin crescent of it shows beneath.
    r.Add(Layer(LayerKind::CIRCLE, 4, 6, 120, 120, Fill(Palette::SHADOW)));
    r.Add(Layer(LayerKind::CIRCLE, 4, 2, 120, 120, Fill(top, bottom)));
    // The stroke of 5 makes this a white rim; as a plain disc it would cover the gradient.
    r.Add(Layer(LayerKind::CIRCLE, 4, 2, 120, 120, Fill(Palette::WHITE), 5));
    r.Add(EmojiAt(main, 24, 20, 80));
    if (corner != nullptr)
        r.Add(EmojiAt(corner, 74, 72, 46));
    return r;
}

// The disc colour tells the kind: blue for POWERUPS, green for BOOSTERS, red for HEART, gold for
// coins and mission emblems.
const Rgba BLUE_TOP{150, 200, 250, 255}, BLUE_BOTTOM{60, 120, 210, 255};
const Rgba GOLD_TOP{255, 226, 130, 255}, GOLD_BOTTOM{230, 160, 40, 255};
const Rgba RED_TOP{255, 160, 170, 255}, RED_BOTTOM{220, 70, 90, 255};
const Rgba GREEN_TOP{160, 226, 140, 255}, GREEN_BOTTOM{60, 160, 80, 255};

} // namespace

std::string MapRewardArt::CallendarIcon(int reward)
{
    // The range is 0 to 12, so both -1 and 13 give picture 0.
    return "map_callendar_" + std::to_string(reward >= 0 && reward <= 12 ? reward : 0);
}

std::string MapRewardArt::Present(int day) { return "map_present_" + std::to_string(day >= 1 && day <= 7 ? day : 1); }

std::string MapRewardArt::MissionIcon(int type) { return "map_mission_" + std::to_string(type >= 1 && type <= 9 ? type : 1); }

std::string MapRewardArt::RewardPicture(int type)
{
    // The default is 9, the single coin badge, and not the first picture: type 0 or 11 shows a
    // coin.
    return "map_mission_reward_" + std::to_string(type >= 1 && type <= 10 ? type : 9);
}

// The index goes into the name unchecked; Register files 0 to 5.
std::string MapRewardArt::MissionCharacter(int index) { return "map_mission_character_" + std::to_string(index); }

// Also unchecked, and the registered numbers are not consecutive: 2, 4 and 7.
std::string MapRewardArt::MissionDecor(int index) { return "map_mission_decor_" + std::to_string(index); }

std::string MapRewardArt::CallendarCaption(int reward)
{
    // Reward 7 is captioned with a time, 8 to 10 with rising amounts. Other values, out-of-range
    // ones included, read "x1".
    switch (reward) {
    case 7: return "6h";
    case 8: return "5";
    case 9: return "10";
    case 10: return "20";
    default: return "x1";
    }
}

void MapRewardArt::Register()
{
    // GLOW stands for the whole set: once it is in the catalogue, a repeated call returns here. It
    // must therefore stay among the sprites this method adds.
    if (ArtCatalogue::Find(GLOW) != nullptr)
        return;
    WindowArt::Register();
    // The board's chips must be registered before mission icons 6 to 9 look them up below.
    BoardArt::Register();
    // The calendar's rewards, by DAYLY_REWARD_TYPE.
    for (int p = 0; p < 5; ++p)
        ArtCatalogue::Add(CallendarIcon(p), Badge(POWERUPS[p], BLUE_TOP, BLUE_BOTTOM));
    ArtCatalogue::Add(CallendarIcon(5), Badge(HEART, RED_TOP, RED_BOTTOM));
    ArtCatalogue::Add(CallendarIcon(6), Badge(BOOSTERS[0], GREEN_TOP, GREEN_BOTTOM));
    // Same heart and colours as reward 5; the corner emoji is what tells them apart.
    ArtCatalogue::Add(CallendarIcon(7), Badge(HEART, RED_TOP, RED_BOTTOM, "\xE2\x99\xBE\xEF\xB8\x8F"));
    ArtCatalogue::Add(CallendarIcon(8), Badge(COIN, GOLD_TOP, GOLD_BOTTOM));
    ArtCatalogue::Add(CallendarIcon(9), Badge(COIN, GOLD_TOP, GOLD_BOTTOM, COIN));
    ArtCatalogue::Add(CallendarIcon(10), Badge("\xF0\x9F\x92\xB0", GOLD_TOP, GOLD_BOTTOM));
    // Indexes 2 and 1 are swapped against the numbering: 11 takes the last booster and 12 the
    // middle one.
    ArtCatalogue::Add(CallendarIcon(11), Badge(BOOSTERS[2], GREEN_TOP, GREEN_BOTTOM));
    ArtCatalogue::Add(CallendarIcon(12), Badge(BOOSTERS[1], GREEN_TOP, GREEN_BOTTOM));
    // The presents: one colour a day behind the same parcel.
    for (int d = 1; d <= 7; ++d) {
        SpriteRecipe r;
        r.width = r.height = 128;
        r.pixelsPerUnit = 128;
        const Rgba c = PRESENT_COLOURS[static_cast<size_t>(d - 1)];
        // The day's colour appears twice: as a translucent disc behind the parcel (alpha 90) and
        // as a solid dot at its lower right.
        r.Add(Layer(LayerKind::CIRCLE, 6, 6, 116, 116, Fill(Rgba{c.r, c.g, c.b, 90})));
        r.Add(EmojiAt(GIFT, 14, 12, 100));
        r.Add(Layer(LayerKind::CIRCLE, 86, 84, 36, 36, Fill(c)));
        ArtCatalogue::Add(Present(d), r);
    }
    // The mission icons: what each type counts.
    const char* missionEmoji[5] = {"\xF0\x9F\x8F\x81", "\xF0\x9F\x8E\xAF", "\xE2\xAD\x90", "\xF0\x9F\x92\xA5",
                                   "\xF0\x9F\x8C\x88"};
    for (int t = 1; t <= 5; ++t)
        ArtCatalogue::Add(MissionIcon(t), Badge(missionEmoji[t - 1], GOLD_TOP, GOLD_BOTTOM));
    const int colours[4] = {3, 5, 1, 2}; // butterfly, octopus, bird, tiger
    // These types reuse board chips: type 6 reads colours[0], which is 3, and type 9 reads
    // colours[3], which is 2. A chip that is not found leaves its icon unregistered.
    for (int t = 6; t <= 9; ++t) {
        if (const SpriteRecipe* chip = ArtCatalogue::Find(BoardArt::ChipSprite(colours[t - 6], false, false)))
            ArtCatalogue::Add(MissionIcon(t), *chip);
    }
    // The mission rewards, by MISSION_REWARD_TYPE.
    for (int p = 1; p <= 5; ++p)
        ArtCatalogue::Add(RewardPicture(p), Badge(POWERUPS[p - 1], BLUE_TOP, BLUE_BOTTOM));
    // Type 6 maps to index 0 and type 8 to index 2.
    for (int b = 6; b <= 8; ++b)
        ArtCatalogue::Add(RewardPicture(b), Badge(BOOSTERS[b - 6], GREEN_TOP, GREEN_BOTTOM));
    ArtCatalogue::Add(RewardPicture(9), Badge(COIN, GOLD_TOP, GOLD_BOTTOM));
    ArtCatalogue::Add(RewardPicture(10), Badge(HEART, RED_TOP, RED_BOTTOM, "\xE2\x99\xBE\xEF\xB8\x8F"));

    const char* characters[6] = {"\xF0\x9F\xA7\x91\xE2\x80\x8D\xF0\x9F\x8C\xBE", "\xF0\x9F\x8F\x83",
                                 "\xF0\x9F\xA7\x91\xE2\x80\x8D\xF0\x9F\x9A\x80", "\xF0\x9F\xA6\xB8",
                                 "\xF0\x9F\xA7\x91\xE2\x80\x8D\xF0\x9F\x8E\x93", "\xF0\x9F\xA7\x99"};
    for (int i = 0; i < 6; ++i)
        ArtCatalogue::Add(MissionCharacter(i), SpriteRecipe::Emoji(characters[i], 160));
    {
        SpriteRecipe stars;
        stars.width = stars.height = 128;
        stars.pixelsPerUnit = 128;
        stars.Add(EmojiAt("\xE2\x9C\xA8", 4, 10, 56));
        stars.Add(EmojiAt("\xE2\xAD\x90", 52, 44, 72));
        ArtCatalogue::Add(MissionDecor(2), stars);
        ArtCatalogue::Add(MissionDecor(4), SpriteRecipe::Emoji("\xF0\x9F\x8C\x88", 128));
        // Starting from the stars recipe keeps its 128 size and scale; its layers are then cleared
        // so the stars do not show.
        SpriteRecipe butterflies = stars;
        butterflies.layers.clear();
        butterflies.Add(EmojiAt("\xF0\x9F\xA6\x8B", 6, 8, 60));
        butterflies.Add(EmojiAt("\xF0\x9F\xA6\x8B", 56, 52, 68));
        ArtCatalogue::Add(MissionDecor(7), butterflies);
    }
    // The second colour has alpha 0, so the gradient fades out to nothing.
    ArtCatalogue::Add(GLOW, SpriteRecipe::Circle(128, Fill(Rgba{255, 244, 170, 200}, Rgba{255, 200, 80, 0})));
    // Back and fill share the size 64 by 24, so one lies exactly over the other; the white border
    // belongs to the back.
    ArtCatalogue::Add(BAR_BACK, SpriteRecipe::Bar(64, 24, Fill(Rgba{60, 50, 90, 255}), Palette::WHITE, 3));
    ArtCatalogue::Add(BAR_FILL, SpriteRecipe::Bar(64, 24, Fill(Rgba{255, 226, 90, 255}, Rgba{240, 150, 30, 255})));
    ArtCatalogue::Add(KNOB, SpriteRecipe::Circle(48, Fill(Palette::WHITE), Rgba{240, 150, 30, 255}, 5));
    ArtCatalogue::Add(CAUTION, SpriteRecipe::Emoji("\xE2\x9A\xA0\xEF\xB8\x8F", 96));
    ArtCatalogue::Add(TOOLTIP, SpriteRecipe::Panel(120, 60, Fill(Rgba{255, 252, 240, 255}), Rgba{120, 86, 50, 255}, 3));
    ArtCatalogue::Add(SPLASH, SpriteRecipe::Circle(256, Fill(Rgba{255, 236, 170, 255}, Rgba{255, 190, 100, 255})));
    ArtCatalogue::Add(MISSION_BUTTON, Badge("\xF0\x9F\x8F\x86", GOLD_TOP, GOLD_BOTTOM));
}
