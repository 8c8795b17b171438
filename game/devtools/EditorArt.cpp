/*
 * Composes the level editor's sprites from shapes and emoji and adds them to the art catalogue
 * under fixed names. Register does all of that in one go, and later calls return at once.
 * SpriteTemplate is separate: it wraps any sprite name in a template whose object draws that
 * sprite, and returns the template's name.
 */
#include "game/devtools/EditorArt.h"

#include "engine/art/ArtCatalogue.h"
#include "engine/art/Palette.h"
#include "engine/art/SpriteRecipe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/BoardArt.h"

namespace {

using engine::art::ArtCatalogue;
using engine::art::Fill;
using engine::art::LayerKind;
using engine::art::Palette;
using engine::art::Rgba;
using engine::art::SpriteLayer;
using engine::art::SpriteRecipe;

// The cell sprites take their size from this, so most shapes follow a change of cell size. Several
// emoji positions and sizes are plain numbers and would need adjusting by hand.
constexpr int S = BoardArt::CELL_PIXELS;

} // namespace

void EditorArt::Register()
{
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // Brings in the board's own art as well, so one call prepares both sets.
    BoardArt::Register();
    SpriteRecipe tile = SpriteRecipe::Empty(S, S, S);
    // An offset of 2 with a size of S - 4 leaves the same margin of 2 on each side. The other
    // inset shapes follow this rule, such as 10 with S - 20.
    tile.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 2, 2, S - 4, S - 4, Rgba{236, 240, 246, 255}, 0, 8));
    tile.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 2, 2, S - 4, S - 4, Rgba{170, 182, 200, 255}, 2, 8));
    ArtCatalogue::Add(TILE, tile);

    // The random piece: a grey disc with a question mark.
    SpriteRecipe random = SpriteRecipe::Empty(S, S, S);
    random.Add(SpriteLayer::Shape(LayerKind::CIRCLE, 10, 10, S - 20, S - 20, Fill({214, 218, 226, 255}, {160, 168, 182, 255})));
    random.Add(SpriteLayer::Shape(LayerKind::CIRCLE, 10, 10, S - 20, S - 20, Rgba{110, 118, 134, 255}, 4));
    // The emoji is written as escaped UTF-8 bytes, which keeps the source independent of the
    // encoding it is saved in.
    random.Add(SpriteLayer::Emoji("\xE2\x9D\x93", 26, 26, 48));
    ArtCatalogue::Add(RANDOM_CHIP, random);

    // The spawner: an arrow into the cell from above.
    SpriteRecipe creator = SpriteRecipe::Empty(S, S, S);
    // The strip at y 0 is the top edge and the catcher's strip at S - 10 the bottom one, since y
    // grows downwards.
    creator.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 0, 0, S, 10, Rgba{40, 150, 90, 200}, 0, 4));
    creator.Add(SpriteLayer::Emoji("\xE2\xAC\x87\xEF\xB8\x8F", 34, 2, 32));
    ArtCatalogue::Add(CREATOR, creator);

    // The fruits catcher: a basket at the bottom of the cell.
    SpriteRecipe catcher = SpriteRecipe::Empty(S, S, S);
    catcher.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 0, S - 10, S, 10, Rgba{200, 120, 40, 200}, 0, 4));
    catcher.Add(SpriteLayer::Emoji("\xF0\x9F\xA7\xBA", 32, S - 40, 36));
    ArtCatalogue::Add(FRUITS_CATCHER, catcher);

    // A monster cell: a tinted frame.
    SpriteRecipe monster = SpriteRecipe::Empty(S, S, S);
    // The inner tint has an alpha of 70 out of 255, so what lies under it still shows, while the
    // frame at 230 is nearly solid.
    monster.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 1, 1, S - 2, S - 2, Rgba{120, 60, 170, 70}, 0, 8));
    monster.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 3, 3, S - 6, S - 6, Rgba{120, 60, 170, 230}, 5, 8));
    ArtCatalogue::Add(MONSTER_CELL, monster);

    // What a view table does not know.
    SpriteRecipe unknown = SpriteRecipe::Empty(S, S, S);
    unknown.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 16, 16, S - 32, S - 32, Rgba{236, 76, 80, 230}, 0, 10));
    unknown.Add(SpriteLayer::Emoji("\xE2\x9D\x94", 30, 30, 40));
    ArtCatalogue::Add(UNKNOWN, unknown);

    SpriteRecipe selector;
    selector.width = 64;
    selector.height = 64;
    // Borders of 16 on a 64-pixel sprite leave a middle of 32.
    selector.border = {16, 16, 16, 16};
    selector.Add(SpriteLayer::Shape(LayerKind::ROUNDED_RECT, 2, 2, 60, 60, Rgba{255, 214, 10, 255}, 5, 12));
    ArtCatalogue::Add(SELECTOR, selector);

    ArtCatalogue::Add(TICK, SpriteRecipe::Emoji("\xE2\x9C\x85", 64));
    ArtCatalogue::Add(PANEL, SpriteRecipe::Panel(64, 64, Fill({250, 246, 236, 240}), Rgba{170, 182, 200, 255}));
    ArtCatalogue::Add(BUTTON, SpriteRecipe::Button(64, 48, Rgba{12, 127, 217, 255}, Rgba{8, 88, 160, 255}));
    ArtCatalogue::Add(BUTTON_GREEN, SpriteRecipe::Button(64, 48, Rgba{70, 170, 80, 255}, Rgba{40, 120, 50, 255}));
    ArtCatalogue::Add(BUTTON_ORANGE, SpriteRecipe::Button(64, 48, Rgba{240, 140, 40, 255}, Rgba{180, 96, 20, 255}));
    ArtCatalogue::Add(FIELD, SpriteRecipe::Panel(48, 32, Fill(Palette::WHITE), Rgba{150, 160, 176, 255}, 1.5f));
}

// The template is registered on the first request for a sprite, and later requests only return the
// name: a sprite "x" gives "LevelEditor/x".
std::string EditorArt::SpriteTemplate(const std::string& sprite)
{
    std::string name = "LevelEditor/" + sprite;
    if (!engine::Resources::HasTemplate(name)) {
        // The name is captured by copy because the lambda runs later, when the caller's string may
        // be gone.
        engine::Resources::RegisterTemplate(name, [sprite] {
            engine::GameObject* o = engine::GameObject::Create(sprite);
            auto* renderer = o->AddComponent<engine::SpriteRenderer>(sprite);
            // One by one for each sprite, whatever its size in pixels.
            renderer->size = {1, 1};
            return o;
        });
    }
    return name;
}
