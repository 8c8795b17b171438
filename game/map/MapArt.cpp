/*
 * Describes the map's pictures as layered recipes and adds them to the art catalogue, where
 * sprites find them by name. Register adds the fixed set and has to run before one of those names
 * is shown; GroundSprite and EmojiSprite add theirs on the first request and return the same name
 * on later ones. PowerupSprite and MonsterSprite only pick an emoji and pass it on to EmojiSprite.
 * What has been added is remembered in function-level statics, which last for the whole run of the
 * program. SparkBurst stands apart: it creates a short-lived particle object in the scene.
 */
#include "game/map/MapArt.h"

#include <array>
#include <set>

#include "engine/art/ArtCatalogue.h"
#include "engine/art/Palette.h"
#include "engine/art/SpriteRecipe.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/level/BackgroundTheme.h"

using engine::art::ArtCatalogue;
using engine::art::Fill;
using engine::art::LayerKind;
using engine::art::Palette;
using engine::art::Rgba;
using engine::art::SpriteLayer;
using engine::art::SpriteRecipe;

namespace {

// Coordinates are pixels of the recipe's own picture, from its top-left corner. The defaults,
// radius -1 and stroke 0, suit a filled shape with no corner radius given.
SpriteLayer Layer(LayerKind kind, float x, float y, float w, float h, Fill fill, float radius = -1, float stroke = 0)
{
    SpriteLayer l;
    l.kind = kind;
    l.rect = {x, y, w, h};
    l.fill = fill;
    l.radius = radius;
    l.stroke = stroke;
    l.feather = 1.5f;
    return l;
}

// A glossy disc with a white rim and a darker lower half: one pin look.
SpriteRecipe Disc(Rgba light, Rgba dark)
{
    SpriteRecipe r;
    r.width = r.height = 96;
    // Layers go in from back to front. The shadow reaches down to pixel 96 and the white disc only
    // to 90, so six pixels of shadow show below it; the coloured disc then leaves a rim of six to
    // seven pixels.
    r.Add(Layer(LayerKind::CIRCLE, 2, 6, 92, 90, Fill(Rgba{0, 0, 0, 70})));
    r.Add(Layer(LayerKind::CIRCLE, 2, 2, 92, 88, Fill(Palette::WHITE)));
    r.Add(Layer(LayerKind::CIRCLE, 9, 8, 78, 76, Fill(light, dark)));
    r.Add(Layer(LayerKind::CIRCLE, 22, 13, 52, 26, Fill(Rgba{255, 255, 255, 90})));
    return r;
}

} // namespace

void MapArt::Register()
{
    // Builders such as MapArrow::Build call this each time they need the art, so repeated calls
    // have to be cheap and must not add the recipes again.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    ArtCatalogue::Add(PIN_PASSED, Disc(Rgba{124, 214, 96, 255}, Rgba{58, 150, 60, 255}));
    ArtCatalogue::Add(PIN_OPEN, Disc(Rgba{255, 190, 76, 255}, Rgba{232, 116, 26, 255}));
    ArtCatalogue::Add(PIN_LOCKED, Disc(Rgba{196, 200, 208, 255}, Rgba{132, 138, 150, 255}));
    ArtCatalogue::Add(PIN_SPECIAL, Disc(Rgba{190, 140, 250, 255}, Rgba{116, 66, 196, 255}));
    ArtCatalogue::Add(PIN_SHADOW, SpriteRecipe::Circle(64, Fill(Rgba{0, 0, 0, 60})));
    {
        SpriteRecipe stone;
        stone.width = 40;
        stone.height = 28;
        // The shadow lies lower than the stone, so a thin dark edge shows beneath it.
        stone.Add(Layer(LayerKind::CIRCLE, 1, 4, 38, 24, Fill(Rgba{0, 0, 0, 50})));
        stone.Add(Layer(LayerKind::CIRCLE, 1, 1, 38, 23, Fill(Rgba{250, 244, 226, 255}, Rgba{206, 192, 164, 255})));
        ArtCatalogue::Add(STONE, stone);
    }
    {
        // A tilted white frame with a sky-coloured photo inside.
        SpriteRecipe polaroid;
        polaroid.width = 64;
        polaroid.height = 72;
        polaroid.Add(Layer(LayerKind::ROUNDED_RECT, 2, 4, 60, 68, Fill(Rgba{0, 0, 0, 60}), 6));
        polaroid.Add(Layer(LayerKind::ROUNDED_RECT, 2, 2, 60, 66, Fill(Palette::WHITE), 6));
        polaroid.Add(Layer(LayerKind::ROUNDED_RECT, 8, 8, 48, 42, Fill(Palette::SKY_TOP, Palette::GRASS_TOP), 3));
        // The emoji is centred across the photo: the photo spans x 8 to 56 and the emoji 16 to 48,
        // both around 32.
        SpriteLayer camera = Layer(LayerKind::EMOJI, 16, 12, 32, 32, Fill(Palette::WHITE));
        camera.emoji = "\xF0\x9F\x93\xB7";
        polaroid.Add(camera);
        ArtCatalogue::Add(POLAROID, polaroid);
    }
    {
        // A wooden gate: two posts, three planks.
        SpriteRecipe gate;
        gate.width = 160;
        gate.height = 120;
        Rgba wood{176, 112, 62, 255};
        Rgba woodDark{122, 74, 40, 255};
        gate.Add(Layer(LayerKind::ROUNDED_RECT, 6, 4, 22, 114, Fill(wood, woodDark), 6));
        gate.Add(Layer(LayerKind::ROUNDED_RECT, 132, 4, 22, 114, Fill(wood, woodDark), 6));
        // The planks start at y 22, 52 and 82 and are 20 high, so the last one ends at 102. The
        // outline added after them spans the same 22 to 102; change the two together.
        for (int i = 0; i < 3; ++i) {
            gate.Add(Layer(LayerKind::ROUNDED_RECT, 14, 22.0f + static_cast<float>(i) * 30.0f, 132, 20, Fill(Rgba{204, 142, 84, 255}, wood), 5));
        }
        gate.Add(Layer(LayerKind::ROUNDED_RECT, 10, 22, 140, 80, Fill(woodDark), 6, 3));
        ArtCatalogue::Add(GATE, gate);
    }
    {
        SpriteRecipe avatar;
        avatar.width = avatar.height = 96;
        avatar.Add(Layer(LayerKind::CIRCLE, 4, 4, 88, 88, Fill(Palette::WHITE)));
        avatar.Add(Layer(LayerKind::CIRCLE, 10, 10, 76, 76, Fill(Rgba{140, 200, 255, 255}, Rgba{70, 130, 220, 255})));
        SpriteLayer face = Layer(LayerKind::EMOJI, 18, 16, 60, 60, Fill(Palette::WHITE));
        face.emoji = "\xF0\x9F\x99\x82";
        avatar.Add(face);
        ArtCatalogue::Add(AVATAR_PLACEHOLDER, avatar);
        SpriteRecipe ring;
        ring.width = ring.height = 96;
        // The stroke of 6 draws the circle as an outline, which leaves the middle open for the
        // picture it surrounds.
        ring.Add(Layer(LayerKind::CIRCLE, 2, 2, 92, 92, Fill(Palette::GOLD), -1, 6));
        ArtCatalogue::Add(AVATAR_RING, ring);
    }
    ArtCatalogue::Add(HUD_BUTTON, SpriteRecipe::Circle(128, Fill(Rgba{255, 214, 96, 255}, Rgba{240, 150, 40, 255}),
                                                       Palette::WHITE, 8));
    ArtCatalogue::Add(HUD_BUTTON_GREY, SpriteRecipe::Circle(128, Fill(Rgba{210, 212, 218, 255}, Rgba{150, 154, 164, 255}),
                                                            Palette::WHITE, 8));
    ArtCatalogue::Add(FLASH, SpriteRecipe::Gradient(8, 8, Fill(Palette::WHITE)));
}

std::string MapArt::GroundSprite(const std::string& theme)
{
    static std::set<std::string> made;
    std::string name = "map_ground_" + theme;
    // insert reports true only for a theme not seen before, so the recipe is built once per theme
    // while the name is returned each time.
    if (made.insert(theme).second) {
        const BackgroundTheme::Look* look = BackgroundTheme::Find(theme);
        // A theme without a known look still gets a ground, in the palette's grass colours.
        Rgba top = look != nullptr ? look->nearTop : Palette::GRASS_TOP;
        Rgba bottom = look != nullptr ? look->nearBottom : Palette::GRASS_BOTTOM;
        ArtCatalogue::Add(name, SpriteRecipe::Gradient(8, 64, Fill(top, bottom)));
    }
    return name;
}

std::string MapArt::EmojiSprite(const std::string& utf8)
{
    static std::set<std::string> made;
    // The emoji's own bytes are part of the sprite name, so different emoji cannot collide and the
    // same one is shared by its callers.
    std::string name = "map_emoji_" + utf8;
    if (made.insert(utf8).second) {
        ArtCatalogue::Add(name, SpriteRecipe::Emoji(utf8, 128));
    }
    return name;
}

std::string MapArt::PowerupSprite(int powerup)
{
    // Hammer, shuffler, infuse, cloner, rainbow.
    static const std::array<const char*, 5> marks{"\xF0\x9F\x94\xA8", "\xF0\x9F\x94\x80", "\xF0\x9F\xA7\xAA",
                                                  "\xF0\x9F\x91\xAF", "\xF0\x9F\x8C\x88"};
    // The bound has to match the number of marks. A number outside it gets a fallback mark instead
    // of reading past the array.
    if (powerup < 0 || powerup >= 5) {
        return EmojiSprite("\xE2\x9D\x93");
    }
    return EmojiSprite(marks[static_cast<size_t>(powerup)]);
}

std::string MapArt::MonsterSprite(int monsterType)
{
    // Volcano, tornado, snowman, gold master, robber, poacher, flower, golem, gnome.
    static const std::array<const char*, 9> marks{
        "\xF0\x9F\x8C\x8B", "\xF0\x9F\x8C\xAA\xEF\xB8\x8F", "\xE2\x9B\x84", "\xF0\x9F\x91\x91", "\xF0\x9F\xA6\xB9",
        "\xF0\x9F\xA4\xA0", "\xF0\x9F\x8C\xBA", "\xF0\x9F\x97\xBF", "\xF0\x9F\xA7\x99"};
    if (monsterType < 1 || monsterType > 9) {
        return EmojiSprite("\xE2\x9D\x93");
    }
    // Monster types count from 1 and the array from 0: type 1 reads entry 0 and type 9 entry 8. A
    // new type needs a mark at the end and a higher upper bound above.
    return EmojiSprite(marks[static_cast<size_t>(monsterType - 1)]);
}

engine::GameObject* MapArt::SparkBurst(const char* name, engine::Vec3 at, int sparks)
{
    engine::GameObject* burst = engine::GameObject::Create(name);
    burst->GetTransform().SetPosition(at);
    engine::ParticleSettings settings;
    settings.looping = false;
    // With no continuous rate and no looping, the sparks come from the single burst at time 0.
    settings.rate = 0;
    settings.bursts.push_back({0, sparks});
    settings.lifetimeMin = 0.3f;
    settings.lifetimeMax = 0.6f;
    settings.speedMin = 1.5f;
    settings.speedMax = 3.0f;
    settings.spread = 180;
    settings.sizeMin = 0.15f;
    settings.sizeMax = 0.3f;
    settings.sprite = "spark";
    settings.colourA = engine::Color::FromBytes(255, 220, 90);
    burst->AddComponent<engine::ParticleSystem>(settings);
    // The longest spark lives 0.6 seconds, so each one has faded before the object is destroyed
    // after 1 second. A caller must not keep the returned pointer beyond that.
    engine::Destroy(burst, 1.0f);
    return burst;
}
