/*
 * Draws the reward pictures from shapes and emoji, maps reward types to them, and builds the
 * pop-up's animation clips. Register puts the recipes into the art catalogue under the names that
 * RewardSprite later returns, so it has to run before those names are looked up. The clip builders
 * share no state: each call returns a new clip.
 */
#include "game/services/RewardArt.h"

#include "engine/art/ArtCatalogue.h"
#include "engine/art/Palette.h"
#include "engine/art/SpriteRecipe.h"

namespace {

using engine::art::Fill;
using engine::art::LayerKind;
using engine::art::Palette;
using engine::art::Rgba;
using engine::art::SpriteLayer;
using engine::art::SpriteRecipe;

constexpr int ICON = 160;

// A round badge in one colour with the emoji on it: every reward reads as one family of pictures.
SpriteRecipe Badge(const char* emoji, Rgba light, Rgba dark)
{
    SpriteRecipe r = SpriteRecipe::Circle(ICON, Fill(light, dark), Palette::WHITE, 8);
    SpriteLayer picture;
    picture.kind = LayerKind::EMOJI;
    // The emoji takes 66% of the badge, about 106 of 160 units. The side margins are equal at 17%,
    // while 15% above against 19% below lifts it slightly over the centre.
    picture.rect = {ICON * 0.17f, ICON * 0.15f, ICON * 0.66f, ICON * 0.66f};
    picture.emoji = emoji;
    r.Add(picture);
    return r;
}

} // namespace

void RewardArt::Register()
{
    // Shared by all calls, so a repeated Register adds nothing twice.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    using engine::art::ArtCatalogue;
    ArtCatalogue::Add(HAMMER, Badge("\xF0\x9F\x94\xA8", {255, 196, 120, 255}, Palette::ORANGE_DARK));  // hammer
    ArtCatalogue::Add(SHUFFLER, Badge("\xF0\x9F\x94\x80", {140, 200, 255, 255}, Palette::BLUE_DARK));  // shuffle arrows
    ArtCatalogue::Add(INFUSE, Badge("\xF0\x9F\xAA\x84", {200, 160, 250, 255}, Palette::PURPLE));       // magic wand
    ArtCatalogue::Add(CLONNER, Badge("\xF0\x9F\x91\xAF", {255, 170, 200, 255}, {210, 80, 140, 255}));  // twins
    ArtCatalogue::Add(RAINBOW, Badge("\xF0\x9F\x8C\x88", {220, 230, 255, 255}, Palette::PURPLE));      // rainbow
    ArtCatalogue::Add(MOVES, Badge("\xF0\x9F\x91\xA3", {170, 230, 150, 255}, Palette::GREEN_DARK));    // footprints
    ArtCatalogue::Add(LINERS, Badge("\xE2\x9A\xA1", {255, 236, 140, 255}, Palette::GOLD_DARK));        // lightning
    ArtCatalogue::Add(BOMBS, Badge("\xF0\x9F\x92\xA3", {255, 150, 140, 255}, Palette::RED_DARK));      // bomb
    ArtCatalogue::Add(COINS, Badge("\xF0\x9F\xAA\x99", {255, 226, 120, 255}, Palette::GOLD_DARK));     // coin
    ArtCatalogue::Add(LIVES, Badge("\xE2\x9D\xA4\xEF\xB8\x8F", {255, 170, 170, 255}, Palette::RED));  // heart

    ArtCatalogue::Add(PRESENT, SpriteRecipe::Emoji("\xF0\x9F\x8E\x81", 320)); // wrapped present

    // A wooden chest with a gold band and lock, drawn in shapes.
    SpriteRecipe chest;
    // Layers lie over one another in the order they are added, so the order of the Add calls below
    // is part of the drawing.
    chest.width = 320;
    chest.height = 280;
    SpriteLayer lid;
    lid.rect = {20, 30, 280, 110};
    lid.fill = Fill({196, 120, 64, 255}, {150, 86, 44, 255});
    lid.radius = 40;
    chest.Add(lid);
    SpriteLayer body;
    // The body starts at 120 while the lid reaches down to 140, so the two overlap by 20 and leave
    // no gap.
    body.rect = {20, 120, 280, 140};
    body.fill = Fill({172, 104, 54, 255}, {122, 70, 36, 255});
    body.radius = 18;
    chest.Add(body);
    // Copying the body keeps the outline on the same rectangle and corners; only fill and stroke
    // change.
    SpriteLayer outline = body;
    outline.fill = Fill(Palette::FRAME);
    outline.stroke = 6;
    chest.Add(outline);
    // Added after the body, so the lid's lower edge stays visible across the overlap.
    SpriteLayer lidLine = lid;
    lidLine.fill = Fill(Palette::FRAME);
    lidLine.stroke = 6;
    chest.Add(lidLine);
    // The bands mirror each other: the left one starts 60 from the left edge, and the right one
    // ends at 236 + 24 = 260, which is 60 from the right edge of 320. Each runs from the lid's top
    // at 30 to the body's bottom at 260.
    for (float x : {60.0f, 236.0f}) {
        SpriteLayer band;
        band.rect = {x, 30, 24, 230};
        band.fill = Fill(Palette::YELLOW, Palette::GOLD_DARK);
        band.radius = 6;
        chest.Add(band);
    }
    SpriteLayer lock;
    // Centred at 134 + 26 = 160, half the width, and reaching from 100 to 164 so that it spans the
    // joint of lid and body.
    lock.rect = {134, 100, 52, 64};
    lock.fill = Fill(Palette::YELLOW, Palette::GOLD_DARK);
    lock.radius = 12;
    chest.Add(lock);
    SpriteLayer hole;
    hole.kind = LayerKind::CIRCLE;
    // Shares the lock's centre line: 151 + 9 = 160.
    hole.rect = {151, 118, 18, 18};
    hole.fill = Fill(Palette::INK);
    chest.Add(hole);
    ArtCatalogue::Add(CHEST, chest);

    // A soft golden glow with a bright core.
    SpriteRecipe glow;
    glow.width = 256;
    glow.height = 256;
    SpriteLayer halo;
    halo.kind = LayerKind::CIRCLE;
    // The soft edge stays inside the picture, so no square shows around it.
    halo.rect = {44, 44, 168, 168};
    halo.fill = Fill({255, 226, 120, 170});
    halo.feather = 80;
    glow.Add(halo);
    SpriteLayer core;
    core.kind = LayerKind::CIRCLE;
    // Centred at 88 + 40 = 128, the same point as the halo's 44 + 84.
    core.rect = {88, 88, 80, 80};
    core.fill = Fill({255, 250, 220, 210});
    core.feather = 40;
    glow.Add(core);
    ArtCatalogue::Add(GLOW, glow);
}

std::string RewardArt::RewardSprite(NOTIFICATION_REWARD_TYPE type)
{
    switch (type) {
    case NOTIFICATION_REWARD_TYPE::PWP_HAMMER: return HAMMER;
    case NOTIFICATION_REWARD_TYPE::PWP_SHUFFLER: return SHUFFLER;
    case NOTIFICATION_REWARD_TYPE::PWP_INFUSE: return INFUSE;
    case NOTIFICATION_REWARD_TYPE::PWP_CLONNER: return CLONNER;
    case NOTIFICATION_REWARD_TYPE::PWP_RAINBOW: return RAINBOW;
    case NOTIFICATION_REWARD_TYPE::BOOSTER_MOVESx3: return MOVES;
    case NOTIFICATION_REWARD_TYPE::BOOSTER_LINERSx3: return LINERS;
    case NOTIFICATION_REWARD_TYPE::BOOSTER_BOMBSx3: return BOMBS;
    case NOTIFICATION_REWARD_TYPE::COINS: return COINS;
    case NOTIFICATION_REWARD_TYPE::UNLIMITED_LIVESx6h: return LIVES;
    }
    // Reached only by a value that matches no case. With no default label in the switch, compilers
    // can warn when a new enumerator is left out.
    return COINS;
}

engine::anim::AnimationClip RewardArt::BackgroundShow()
{
    engine::anim::AnimationClip clip(BACKGROUND_SHOW);
    clip.Scale("", {{0, 0.4f}, {0.5f, 1.0f}});
    clip.Curve("", engine::anim::Property::ALPHA, {{0, 0}, {0.35f, 1}});
    // The turn lasts until 0.9, longer than the fade and the growth, so the glow is still settling
    // after it has reached full size.
    clip.Curve("", engine::anim::Property::ROTATION, {{0, -20}, {0.9f, 0}}, engine::anim::Interpolation::SMOOTH);
    return clip;
}

engine::anim::AnimationClip RewardArt::BackgroundHide()
{
    engine::anim::AnimationClip clip(BACKGROUND_HIDE);
    // Starts from the scale and alpha at which BackgroundShow ends, so the change of clip makes no
    // jump.
    clip.Scale("", {{0, 1.0f}, {0.4f, 0.6f}});
    clip.Curve("", engine::anim::Property::ALPHA, {{0, 1}, {0.4f, 0}});
    return clip;
}

engine::anim::AnimationClip RewardArt::ChestShow()
{
    // Drops in with a squash and a bounce; long enough to cover the pause before the first reward.
    engine::anim::AnimationClip clip(CHEST_SHOW);
    // The two scales work against each other: at 0.25 the chest is wide and flat (1.15 by 0.9), at
    // 0.4 narrow and tall (0.92 by 1.1). Both must keep the same key times for the squash to read
    // as one movement.
    clip.Curve("", engine::anim::Property::SCALE_X, {{0, 0.2f}, {0.25f, 1.15f}, {0.4f, 0.92f}, {0.55f, 1.04f}, {0.8f, 1}},
               engine::anim::Interpolation::SMOOTH);
    clip.Curve("", engine::anim::Property::SCALE_Y, {{0, 0.2f}, {0.25f, 0.9f}, {0.4f, 1.1f}, {0.55f, 0.97f}, {0.8f, 1}},
               engine::anim::Interpolation::SMOOTH);
    clip.Curve("", engine::anim::Property::ALPHA, {{0, 0}, {0.15f, 1}});
    // The wobble starts during the last bounces and ends at 0 together with the scales, leaving
    // the chest upright.
    clip.Curve("", engine::anim::Property::ROTATION, {{0.45f, 0}, {0.55f, -6}, {0.65f, 6}, {0.75f, -3}, {0.8f, 0}});
    return clip;
}

engine::anim::AnimationClip RewardArt::ChestHide()
{
    engine::anim::AnimationClip clip(CHEST_HIDE);
    clip.Scale("", {{0, 1}, {0.12f, 1.08f}, {0.4f, 0}});
    // Alpha holds at 1 until 0.25, so the short swell to 1.08 is seen before the chest shrinks
    // away. It ends at 0.4, like BackgroundHide.
    clip.Curve("", engine::anim::Property::ALPHA, {{0, 1}, {0.25f, 1}, {0.4f, 0}});
    return clip;
}

engine::anim::AnimationClip RewardArt::Reward()
{
    engine::anim::AnimationClip clip(REWARD);
    // Begins and ends at 1, so the pulse leaves the icon at its own size.
    clip.Scale("", {{0, 1}, {0.12f, 1.22f}, {0.3f, 0.95f}, {0.4f, 1}});
    return clip;
}
