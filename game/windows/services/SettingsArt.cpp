/*
 * Builds the pictures of the settings and promotion windows in code, as recipes layered from
 * shapes and emoji, and adds them to the ArtCatalogue under the names in the header. Register does
 * the work once; Icon and PromoFrame only return a recipe for it to add. The promotion's frames
 * are also strung into an AnimationClip, kept in the map behind Clips(), where FindClip looks it
 * up after calling Register itself. Windows that use these names call Register at the start of
 * their Build.
 */
#include "game/windows/services/SettingsArt.h"

#include <map>
#include <string>

#include "engine/art/ArtCatalogue.h"
#include "engine/art/Palette.h"
#include "engine/art/SpriteRecipe.h"
#include "game/windows/WindowArt.h"

namespace {

using engine::art::ArtCatalogue;
using engine::art::Fill;
using engine::art::LayerKind;
using engine::art::Palette;
using engine::art::Rgba;
using engine::art::SpriteLayer;
using engine::art::SpriteRecipe;

// A round icon button: a coloured disc with a white rim and an emoji.
SpriteRecipe Icon(const char* emoji, Rgba top, Rgba bottom)
{
    // Layers go from back to front: shadow, disc, rim, emoji. The shadow is the same disc 6 units
    // further along y, and 8 + 120 = 128 just fits the canvas.
    SpriteRecipe r;
    r.width = r.height = 128;
    r.pixelsPerUnit = 128;
    r.Add(SpriteLayer::Shape(LayerKind::CIRCLE, 4, 8, 120, 120, Fill(Palette::SHADOW)));
    r.Add(SpriteLayer::Shape(LayerKind::CIRCLE, 4, 2, 120, 120, Fill(top, bottom)));
    r.Add(SpriteLayer::Shape(LayerKind::CIRCLE, 4, 2, 120, 120, Fill(Palette::WHITE), 5));
    r.Add(SpriteLayer::Emoji(emoji, 30, 26, 68));
    return r;
}

// One frame of the promoted game's clip: a ball bouncing across a little match board.
SpriteRecipe PromoFrame(int frame)
{
    // Four colours on a three by three board: in frame 1 the gem at row 2, column 2 gets (2 + 2 +
    // 1) % 4 = 1, the blue one. After four frames the colours repeat.
    static constexpr Rgba gems[4] = {{236, 96, 110, 255}, {96, 190, 236, 255}, {250, 206, 80, 255}, {140, 214, 110, 255}};
    SpriteRecipe r;
    r.width = 192;
    r.height = 192;
    r.pixelsPerUnit = 192;
    r.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 0, 0, 192, 192, Fill({60, 40, 110, 255}, {30, 20, 70, 255})));
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // The gems shift colour frame by frame, so the clip plainly moves.
            Rgba c = gems[(row + col + frame) % 4];
            r.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 22.0f + col * 52, 64.0f + row * 40, 44, 34, Fill(c), 0, 10));
        }
    }
    // The sparkle moves 26 units a frame, from x = 20 in frame 0 to 150 in frame 5, where its 40
    // units end at 190 on the 192 canvas. More than six frames would push it over the edge.
    float x = 20.0f + frame * 26.0f;
    float y = 10.0f + (frame % 2 == 0 ? 0.0f : 16.0f);
    r.Add(SpriteLayer::Emoji("\xE2\x9C\xA8", x, y, 40)); // sparkles
    return r;
}

// A function-local static, so the map exists from its first use whatever the start-up order.
std::map<std::string, engine::anim::AnimationClip>& Clips()
{
    static std::map<std::string, engine::anim::AnimationClip> clips;
    return clips;
}

} // namespace

void SettingsArt::Register()
{
    // Several Build methods and FindClip call Register, so repeat calls must cost nothing. The
    // flag is set before the work, so a call made from within it would return at once.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // The windows that call Register also use WindowArt names, such as BAR_BLUE, without
    // registering those themselves.
    WindowArt::Register();
    ArtCatalogue::Add(SWITCH_TRACK, SpriteRecipe::Bar(160, 72, Fill(Palette::WHITE), {255, 255, 255, 200}, 4));
    SpriteRecipe knob = SpriteRecipe::Circle(72, Fill(Palette::WHITE, {226, 230, 236, 255}), {150, 156, 168, 255}, 3);
    ArtCatalogue::Add(SWITCH_KNOB, knob);
    ArtCatalogue::Add(ICON_SETTINGS, Icon("\xE2\x9A\x99\xEF\xB8\x8F", {170, 180, 200, 255}, {80, 90, 120, 255})); // gear
    ArtCatalogue::Add(ICON_SOUND, Icon("\xF0\x9F\x94\x8A", {120, 190, 250, 255}, Palette::BLUE_DARK));     // speaker
    ArtCatalogue::Add(ICON_MUSIC, Icon("\xF0\x9F\x8E\xB5", {200, 150, 250, 255}, {110, 70, 180, 255}));  // note
    ArtCatalogue::Add(ICON_LIKE, Icon("\xF0\x9F\x91\x8D", {110, 150, 236, 255}, {50, 80, 170, 255}));    // thumbs up
    ArtCatalogue::Add(ICON_LEADERBOARD, Icon("\xF0\x9F\x8F\x86", {250, 206, 90, 255}, Palette::GOLD_DARK)); // trophy
    ArtCatalogue::Add(ICON_INVITE, Icon("\xF0\x9F\x92\x8C", {246, 150, 180, 255}, {200, 80, 120, 255}));  // letter
    ArtCatalogue::Add(ICON_RATE, Icon("\xE2\xAD\x90", {255, 190, 90, 255}, Palette::ORANGE_DARK));        // star
    ArtCatalogue::Add(ICON_SUPPORT, Icon("\xF0\x9F\x92\xAC", {120, 214, 170, 255}, {40, 140, 100, 255})); // speech
    ArtCatalogue::Add(ICON_CREDITS, Icon("\xF0\x9F\x8E\xAC", {180, 180, 200, 255}, {90, 90, 120, 255}));   // clapper
    ArtCatalogue::Add(ICON_PAGE, Icon("\xF0\x9F\x93\x84", {150, 200, 236, 255}, Palette::BLUE_DARK));      // page
    SpriteRecipe avatar = SpriteRecipe::Circle(192, Fill({214, 220, 232, 255}, {170, 180, 200, 255}), Palette::WHITE, 6);
    avatar.Add(SpriteLayer::Emoji("\xF0\x9F\x91\xA4", 40, 36, 112)); // bust in silhouette
    // PROFILE_PICTURE gets no entry here: WindowSettingsMap supplies its pixels at run time, and
    // this placeholder shows until then.
    ArtCatalogue::Add(AVATAR_PLACEHOLDER, avatar);
    ArtCatalogue::Add(PRESENT, SpriteRecipe::Emoji("\xF0\x9F\x8E\x81", 160));       // wrapped present
    ArtCatalogue::Add(RATE_STARS, SpriteRecipe::Emoji("\xF0\x9F\x8C\x9F", 160));    // glowing star
    ArtCatalogue::Add(NEW_VERSION, SpriteRecipe::Emoji("\xF0\x9F\x9A\x80", 160));   // rocket

    SpriteRecipe logo = SpriteRecipe::Circle(192, Fill({110, 70, 200, 255}, {50, 30, 120, 255}), Palette::WHITE, 6);
    logo.Add(SpriteLayer::Emoji("\xF0\x9F\x92\x8E", 44, 40, 104)); // gem
    ArtCatalogue::Add(PROMO_LOGO, logo);
    SpriteRecipe banner;
    banner.width = 480;
    banner.height = 240;
    banner.pixelsPerUnit = 240;
    banner.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 0, 0, 480, 240, Fill({90, 60, 170, 255}, {30, 20, 80, 255})));
    banner.Add(SpriteLayer::Emoji("\xF0\x9F\x92\x8E", 40, 60, 120));  // gem
    banner.Add(SpriteLayer::Emoji("\xF0\x9F\x94\xAE", 180, 40, 120)); // crystal ball
    banner.Add(SpriteLayer::Emoji("\xE2\x9C\xA8", 320, 70, 110));     // sparkles
    ArtCatalogue::Add(PROMO_BANER, banner);

    engine::anim::AnimationClip video(PROMO_VIDEO, true);
    constexpr float frameSeconds = 0.12f;
    engine::anim::Track frames;
    frames.property = engine::anim::Property::SPRITE;
    // Each frame becomes a catalogue sprite of its own, named after the clip with "/0" to "/5"
    // added, and a key that names it. STEP holds a sprite until the next key, since names cannot
    // be blended.
    for (int f = 0; f < PROMO_FRAMES; ++f) {
        std::string name = std::string(PROMO_VIDEO) + "/" + std::to_string(f);
        ArtCatalogue::Add(name, PromoFrame(f));
        frames.keys.push_back({f * frameSeconds, 0, engine::anim::Interpolation::STEP, name});
    }
    video.Add(std::move(frames));
    // Keys lie at 0, 0.12 and so on up to 0.6 seconds; the length of 6 * 0.12 = 0.72 gives the
    // last frame its full 0.12 seconds too.
    video.SetLength(PROMO_FRAMES * frameSeconds);
    Clips().insert_or_assign(PROMO_VIDEO, std::move(video));
}

const engine::anim::AnimationClip* SettingsArt::FindClip(const std::string& name)
{
    Register();
    auto it = Clips().find(name);
    // The pointer leads into the static map, which keeps ownership. Map entries do not move when
    // others are added, so it stays good as long as the entry is not erased.
    return it == Clips().end() ? nullptr : &it->second;
}
