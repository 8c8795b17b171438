/*
 * Builds and removes the pictures of one slice of the map, so that only slices near the view need
 * to hold any. Build makes a landscape object and then asks each piece for its view; Release
 * undoes both, and repeated calls of either do nothing. Release does not ask Busy itself, so the
 * caller has to check first. PrefetchArt requests ahead of time the pictures that BuildLandscape
 * will use, so the two must name the same sprites under the same conditions.
 */
#include "game/map/MapSection.h"

#include "engine/art/ArtProvider.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/BackgroundTheme.h"
#include "game/map/Animal.h"
#include "game/map/Animals.h"
#include "game/map/MapArt.h"
#include "game/map/MapLayout.h"
#include "game/map/MapPiece.h"
#include "game/map/Volcano.h"

namespace {

// Depths under the map root (more negative is nearer).
constexpr float GROUND_Z = 8.0f;
// Depths fall from ground to props, and all stay above 0, so the landscape lies behind the pins.
// Small offsets within a layer, such as 0.2 for the far band, must stay below the gap of 1.
constexpr float BAND_Z = 7.0f;
constexpr float STONE_Z = 6.0f;
constexpr float PROP_Z = 5.0f;

// Position is local to the parent and size is in map units. The renderer is returned so a caller
// can adjust it further, as the props do with flipX.
engine::SpriteRenderer* Sprite(const char* name, engine::GameObject* parent, const std::string& sprite, engine::Vec2 size,
                               engine::Vec3 at)
{
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->GetTransform().SetLocalPosition(at);
    auto* r = o->AddComponent<engine::SpriteRenderer>(sprite);
    r->size = size;
    return r;
}

} // namespace

void MapSection::Build()
{
    if (built) {
        return;
    }
    built = true;
    engine::GameObject* root = engine::GameObject::Create("Landscape", GetGameObject());
    landscape = root;
    BuildLandscape(root);
    // The pieces are not children of the landscape object, so their views are made, and later
    // released, one by one.
    for (MapPiece* piece : pieces) {
        piece->BuildView();
    }
}

void MapSection::Release()
{
    if (!built) {
        return;
    }
    built = false;
    if (engine::GameObject* l = landscape.Get()) {
        // Hidden before it is destroyed, so the pictures vanish at once whenever the object is
        // really freed.
        l->SetActive(false);
        engine::Destroy(l);
    }
    landscape = nullptr;
    for (MapPiece* piece : pieces) {
        piece->ReleaseView();
    }
}

// One busy piece is enough, and a section without pieces is never busy.
bool MapSection::Busy() const
{
    for (const MapPiece* piece : pieces) {
        if (piece->Busy()) {
            return true;
        }
    }
    return false;
}

void MapSection::PrefetchArt()
{
    if (artPrefetched) {
        return;
    }
    // Release does not reset this flag, so a section that is built again does not request its art
    // a second time.
    artPrefetched = true;
    MapArt::Register();
    const MapLayout::Section& section = MapLayout::Get().Sections()[static_cast<size_t>(index)];
    BackgroundTheme::RegisterArt(section.theme);
    std::vector<std::string> names{MapArt::GroundSprite(section.theme), BackgroundTheme::BandSprite(section.theme, false, true),
                                   BackgroundTheme::BandSprite(section.theme, true, true)};
    // A theme without props of its own falls back to one emoji, just as BuildLandscape does.
    int kinds = BackgroundTheme::PropCount(section.theme);
    for (int kind = 0; kind < kinds; ++kind) {
        names.push_back(BackgroundTheme::PropSprite(section.theme, kind));
    }
    if (kinds == 0) {
        names.push_back(MapArt::EmojiSprite("\xF0\x9F\x8C\xBF"));
    }
    if (index == MapLayout::SECTIONS - 1 || section.theme == "Lava") {
        names.push_back(MapArt::EmojiSprite("\xF0\x9F\x8C\x8B"));
    }
    for (MapPiece* piece : pieces) {
        // Only animals add a picture of their own here; other kinds of piece are passed over.
        if (const auto* animal = dynamic_cast<const Animal*>(piece)) {
            names.push_back(Animals::Sprite(animal->id));
        }
    }
    engine::art::ArtProvider::Instance().Prefetch(names);
}

void MapSection::BuildLandscape(engine::GameObject* root)
{
    MapArt::Register();
    const MapLayout& layout = MapLayout::Get();
    const MapLayout::Section& section = layout.Sections()[static_cast<size_t>(index)];
    const float width = MapLayout::LANDSCAPE_HALF_WIDTH * 2.0f;
    const float height = section.yMax - section.yMin;
    const float mid = (section.yMin + section.yMax) * 0.5f;
    BackgroundTheme::RegisterArt(section.theme);

    // The ground, a little taller than the section so neighbours never show a seam; the first and
    // the last reach past the map's ends, which the camera may show on wide screens.
    float below = index == 0 ? 1.5f : 0.01f;
    // With yMin 0 and yMax 4, section 0 gets below 1.5 and above 0.01: the ground is 5.51 tall
    // with its centre at 1.255, so it spans -1.5 to 4.01.
    float above = index == MapLayout::SECTIONS - 1 ? 1.5f : 0.01f;
    Sprite("Ground", root, MapArt::GroundSprite(section.theme), {width, height + below + above},
           {0, mid + (above - below) * 0.5f, GROUND_Z});
    // The theme's horizon along the top edge: its land shape reaches into the next section.
    if (index + 1 < MapLayout::SECTIONS) {
        // The far band spans from about 0.03 below the edge to 0.39 above it, and the near band, a
        // fifth lower, from 0.08 below to 0.25 above. The last section has no neighbour above and
        // gets none.
        const float bandHeight = 0.42f;
        Sprite("FarBand", root, BackgroundTheme::BandSprite(section.theme, false, true), {width, bandHeight},
               {0.1f, section.yMax + bandHeight * 0.42f, BAND_Z + 0.2f});
        Sprite("NearBand", root, BackgroundTheme::BandSprite(section.theme, true, true), {width, bandHeight * 0.8f},
               {0, section.yMax + bandHeight * 0.2f, BAND_Z});
    }
    for (engine::Vec2 stone : layout.Stones(index)) {
        Sprite("Stone", root, MapArt::STONE, {0.034f, 0.024f}, {stone.x, stone.y, STONE_Z});
    }
    int kinds = BackgroundTheme::PropCount(section.theme);
    for (const MapLayout::Prop& prop : layout.Props(index)) {
        std::string sprite = kinds > 0 ? BackgroundTheme::PropSprite(section.theme, prop.kind) : MapArt::EmojiSprite("\xF0\x9F\x8C\xBF");
        // Nearer the bottom of the screen is nearer the eye.
        auto* r = Sprite("Prop", root, sprite, {prop.size, prop.size}, {prop.position.x, prop.position.y, PROP_Z - prop.position.y * 0.001f});
        r->flipX = prop.flip;
    }
    // The last pin stands under a volcano; the Lava sections smoke too.
    const std::string volcano = MapArt::EmojiSprite("\xF0\x9F\x8C\x8B");
    // Tested before the theme, so the last section gets a single volcano even if its theme is
    // Lava.
    if (index == MapLayout::SECTIONS - 1) {
        engine::Vec2 v = layout.VolcanoPosition();
        Volcano::Build(root, {v.x, v.y, PROP_Z - 0.5f}, 0.5f, volcano);
    } else if (section.theme == "Lava") {
        // The side away from the path at mid-height: a path at x 0.2 puts the volcano at -0.32,
        // one at -0.1 or exactly 0 puts it at 0.32.
        float side = MapLayout::PathX(mid) > 0 ? -0.32f : 0.32f;
        Volcano::Build(root, {side, mid, PROP_Z - 0.4f}, 0.3f, volcano);
    }
}
