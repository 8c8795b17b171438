/*
 * Builds the level editor's scene in code: the camera, the controller object, a palette panel on
 * the left, a controls panel on the right, a notice strip and the brush selector. Small local
 * helpers make the widgets, and Build stores the ones the editor needs in the LevelEditor's public
 * fields. Most buttons hand their own object to ButtonClicked, so a button's name is what tells it
 * from the others. The controller stays inactive while the fields are filled and the handlers
 * subscribed, and is switched on near the end. SetTemplates separately gives the editor the
 * template names for its cell views.
 */
#include "game/devtools/LevelEditorScene.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Slider.h"
#include "game/board/BoardArt.h"
#include "game/devtools/EditorArt.h"
#include "game/devtools/EditorBoardModel.h"
#include "game/devtools/LEMonster.h"
#include "game/devtools/LETile.h"
#include "game/devtools/LevelEditor.h"
#include "game/foundation/Fader.h"

namespace {

using engine::GameObject;

// Dark text for the light panels and fields. Button captions made by EditorButton don't use it,
// and the resize and arrow labels replace it with white.
const engine::Color INK = engine::Color::FromBytes(38, 50, 72);
// Height of one line of controls. The right panel's running y moves on by ROW plus GAP after most
// lines, so a change here shifts everything below.
constexpr float ROW = 40;
constexpr float GAP = 6;

// A UI box at (x, y) from its parent's top-left corner, w x h canvas units.
GameObject* Box(GameObject* parent, const std::string& name, float x, float y, float w, float h)
{
    // Callers count y downwards, but the offset from the top-left anchor counts upwards, hence the
    // minus sign. Anchor and pivot are the same corner, so x and y locate the box's own top-left
    // corner.
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<engine::RectTransform>()->Place({0, 1}, {x, -y}, {w, h}, {0, 1});
    return o;
}

// Text stays on one line and shrinks when it is too long for the box, so a long caption can't push
// into its neighbours. The label is returned so that callers can still change its weight or
// colour.
engine::TextLabel* Label(GameObject* parent, const std::string& name, const std::string& text, float x, float y, float w,
                         float h, float size = 18, engine::text::HAlign align = engine::text::HAlign::LEFT)
{
    auto* label = Box(parent, name, x, y, w, h)->AddComponent<engine::TextLabel>(text);
    label->fontSize = size;
    label->color = INK;
    label->alignment = align;
    label->wrap = false;
    label->shrinkToFit = true;
    return label;
}

// A button that hands its own object to the editor.
GameObject* EditorButton(GameObject* parent, LevelEditor* editor, const std::string& name, const std::string& caption,
                         float x, float y, float w, float h, const std::string& sprite = EditorArt::BUTTON)
{
    // The listener captures the button's own object, which is how one ButtonClicked serves them
    // all. The name given here must therefore match what the editor expects.
    GameObject* o = Box(parent, name, x, y, w, h);
    o->AddComponent<engine::Image>(sprite)->borderScale = 0.5f;
    o->AddComponent<engine::Button>()->AddListener([editor, o] { editor->ButtonClicked(o); });
    if (!caption.empty()) {
        GameObject* text = GameObject::Create("Text", o);
        text->AddComponent<engine::RectTransform>()->Stretch();
        auto* label = text->AddComponent<engine::TextLabel>(caption);
        // Half the height, but at most 18: a 40-unit button would give 20 and gets 18, while a
        // button 30 high would get 15.
        label->fontSize = std::min(18.0f, h * 0.5f);
        label->bold = true;
        label->wrap = false;
        label->shrinkToFit = true;
        label->outlineWidth = 0.08f;
    }
    return o;
}

// A palette button showing a picture, with a small caption under it.
GameObject* PictureButton(GameObject* parent, LevelEditor* editor, const std::string& name, const std::string& picture,
                          const std::string& caption, float x, float y, float size)
{
    // The click is handled by the outer box. The picture is a child of its own so that it can be
    // inset and keep its aspect while the tile behind it fills the square.
    GameObject* o = Box(parent, name, x, y, size, size);
    o->AddComponent<engine::Image>(EditorArt::TILE);
    o->AddComponent<engine::Button>()->AddListener([editor, o] { editor->ButtonClicked(o); });
    GameObject* pic = GameObject::Create("Picture", o);
    auto* rt = pic->AddComponent<engine::RectTransform>();
    rt->Stretch();
    // On a stretched rect a negative size delta is an inset, shared by both sides: 4 units on each
    // edge, so a 50-unit button shows its picture in a 42-unit square.
    rt->sizeDelta = {-8, -8};
    // An empty sprite name means no art for this button; the placeholder keeps it visible and
    // usable.
    auto* image = pic->AddComponent<engine::Image>(picture.empty() ? EditorArt::UNKNOWN : picture);
    image->preserveAspect = true;
    // Without this the picture would lie over the button's image and be the target of the pointer
    // itself.
    image->raycastTarget = false;
    if (!caption.empty()) {
        GameObject* text = GameObject::Create("Caption", o);
        // Anchored to the bottom edge and raised by 2, so the caption covers the lowest part of
        // the button, from 2 to 16 units up, and needs no room below it.
        text->AddComponent<engine::RectTransform>()->Place({0.5f, 0}, {0, 2}, {size, 14}, {0.5f, 0});
        auto* label = text->AddComponent<engine::TextLabel>(caption);
        label->fontSize = 12;
        label->bold = true;
        label->outlineWidth = 0.15f;
        label->wrap = false;
        label->shrinkToFit = true;
    }
    return o;
}

// A tick image named `tick` in a button's corner (hidden: not ticked).
void Tick(GameObject* button, const std::string& tick, bool shown = false)
{
    // The object takes the tick's name because the editor finds ticks by name, hidden ones
    // included. Each tick name must therefore be unique under the canvas.
    GameObject* o = GameObject::Create(tick, button);
    // Anchor and pivot are both the top-right corner, and the offset of 4 lets the tick stick out
    // beyond the button on both sides.
    o->AddComponent<engine::RectTransform>()->Place({1, 1}, {4, 4}, {22, 22}, {1, 1});
    o->AddComponent<engine::Image>(EditorArt::TICK)->raycastTarget = false;
    o->SetActive(shown);
}

engine::InputField* Field(GameObject* parent, const std::string& name, float x, float y, float w, float h = ROW)
{
    GameObject* o = Box(parent, name, x, y, w, h);
    o->AddComponent<engine::Image>(EditorArt::FIELD)->borderScale = 0.5f;
    auto* field = o->AddComponent<engine::InputField>();
    GameObject* text = GameObject::Create("Text", o);
    auto* rt = text->AddComponent<engine::RectTransform>();
    rt->Stretch();
    // Leaves 6 units free at the left and right and 2 at the top and bottom, so the text doesn't
    // touch the frame.
    rt->sizeDelta = {-12, -4};
    auto* label = text->AddComponent<engine::TextLabel>();
    label->fontSize = 18;
    label->color = INK;
    return field;
}

// A whole-number input with its - and + buttons (named by `buttons`).
engine::InputField* Counter(GameObject* parent, LevelEditor* editor, const std::string& name, const std::string& buttons,
                            float x, float y)
{
    // The whole counter is 132 units wide: a 60-unit field, then two 32-unit buttons with gaps of
    // 4. With "MOVES" the buttons are named MOVES_DECREASE and MOVES_INCREASE.
    engine::InputField* field = Field(parent, name, x, y, 60);
    EditorButton(parent, editor, buttons + "_DECREASE", "-", x + 64, y, 32, ROW);
    EditorButton(parent, editor, buttons + "_INCREASE", "+", x + 100, y, 32, ROW);
    return field;
}

// An on/off box: the field is the toggle's track in one colour, its "Tick" the check mark.
engine::Toggle* Check(GameObject* parent, const std::string& name, const std::string& caption, float x, float y, float w)
{
    GameObject* o = Box(parent, name, x, y, w, ROW);
    o->AddComponent<engine::Image>(EditorArt::FIELD);
    auto* box = o->AddComponent<engine::Toggle>();
    // Both states share one colour so that only the check mark shows whether the box is on.
    box->onColor = box->offColor = engine::Color(1, 1, 1, 0.6f);
    GameObject* tick = GameObject::Create("Tick", o);
    tick->AddComponent<engine::RectTransform>()->Place({0, 0.5f}, {6, 0}, {28, 28}, {0, 0.5f});
    tick->AddComponent<engine::Image>(EditorArt::TICK)->raycastTarget = false;
    // Hidden to match a toggle that starts off; from here on the toggle owns it through checkmark.
    tick->SetActive(false);
    box->checkmark = tick;
    // The caption starts 4 units after the tick, which ends at 6 + 28 = 34, and its width leaves
    // another 4 free at the right edge.
    Label(o, "Caption", caption, 38, 0, w - 42, ROW, 16);
    return box;
}

engine::Dropdown* Choice(GameObject* parent, const std::string& name, float x, float y, float w)
{
    GameObject* o = Box(parent, name, x, y, w, ROW);
    o->AddComponent<engine::Image>(EditorArt::FIELD)->borderScale = 0.5f;
    auto* dropdown = o->AddComponent<engine::Dropdown>();
    GameObject* text = GameObject::Create("Label", o);
    text->AddComponent<engine::RectTransform>()->Stretch();
    auto* label = text->AddComponent<engine::TextLabel>();
    label->fontSize = 18;
    label->color = INK;
    std::vector<std::string> options;
    // Options are listed in the order of ObjectiveOptions, so the dropdown's selected index is a
    // position in that list, not an objective id.
    for (int id : EditorBoardModel::ObjectiveOptions()) {
        options.push_back(std::to_string(id));
    }
    dropdown->SetOptions(options);
    return dropdown;
}

engine::Slider* Chance(GameObject* parent, const std::string& name, float x, float y, float w, engine::TextLabel*& text)
{
    // The slider is 16 high in a 40-unit row, so 12 units above and below centre it.
    GameObject* o = Box(parent, name, x, y + 12, w, 16);
    auto* slider = o->AddComponent<engine::Slider>();
    // The percentage label is handed back through the reference, which lets one call fill both the
    // slider field and the text field of the editor.
    text = Label(parent, name + "Text", "0%", x + w + 8, y, 60, ROW, 18);
    return slider;
}

std::string PieceName(int code)
{
    // Only a few pieces get a word; the rest show their code, so 451 reads "451".
    switch (code) {
    case -1: return "random";
    case -2: return "erase";
    case 401: return "rainbow";
    case 501: return "fruits";
    case 502: return "coin";
    default: return std::to_string(code);
    }
}

} // namespace

void LevelEditorScene::SetTemplates(LevelEditor& e)
{
    // Build has already made this call, so registration has to stand being repeated. Doing it here
    // too means SetTemplates doesn't depend on Build having run first.
    EditorArt::Register();
    auto sprite = [](const std::string& name) { return EditorArt::SpriteTemplate(name); };
    auto piece = [&](int code) { return sprite(BoardArt::PieceSprite(code)); };
    // Colours count from 1 but the list from 0: byColour(300, 7) holds the templates of pieces 301
    // to 307, and colour 3 is at index 2.
    auto byColour = [&](int base, int count) {
        std::vector<std::string> list;
        for (int colour = 1; colour <= count; ++colour) {
            list.push_back(piece(base + colour));
        }
        return list;
    };
    e.chipPrefabs = byColour(0, 7);
    e.horizontalPrefabs = byColour(100, 7);
    e.verticalPrefabs = byColour(200, 7);
    e.blockPrefabs = byColour(300, 7);
    // Mushrooms and thieves have six colours, not seven: codes 801 to 806 and 811 to 816. Index 6
    // is valid in the chip lists but not in these two.
    e.mushroomsPrefabs = byColour(800, 6);
    e.thiefPrefabs = byColour(810, 6);
    e.rainbowPrefab = piece(401);
    e.fruitsPrefab = piece(501);
    e.coinPrefab = piece(502);
    e.bushPrefab = {piece(451), piece(452), piece(453)};
    e.randomChipPrefab = sprite(EditorArt::RANDOM_CHIP);
    e.unknownPrefab = sprite(EditorArt::UNKNOWN);
    // These lists are filled with push_back below, so they are emptied first; otherwise a second
    // call would append the same levels again. The lists above are assigned whole and don't need
    // it.
    e.gooPrefab.clear();
    e.boxPrefab.clear();
    e.stonePrefab.clear();
    e.chainPrefab.clear();
    // The order of this table sets the colour number: entry 0 is colour 1, up to entry 5 for
    // colour 6. Reordering it would put jelly pictures under the wrong colour.
    std::vector<std::string>* jellies[6] = {&e.jellyBlobYellowPrefab, &e.jellyBlobOrangePrefab, &e.jellyBlobRedPrefab,
                                            &e.jellyBlobVoiletPrefab, &e.jellyBlobBluePrefab,   &e.jellyBlobGreenPrefab};
    for (std::vector<std::string>* list : jellies) {
        list->clear();
    }
    // Levels run in the outer loop, so every list receives level 1, 2 and 3 in that order and
    // level n is found at index n - 1.
    for (int level = 1; level <= 3; ++level) {
        e.gooPrefab.push_back(sprite(BoardArt::GoldSprite(level)));
        e.boxPrefab.push_back(sprite(BoardArt::IceSprite(level)));
        e.stonePrefab.push_back(sprite(BoardArt::StoneSprite(level)));
        e.chainPrefab.push_back(sprite(BoardArt::CageSprite(level)));
        for (int colour = 1; colour <= 6; ++colour) {
            // The jelly code is colour times 100 plus level: colour 4 at level 2 gives 402, stored
            // as the second entry of jellyBlobVoiletPrefab.
            jellies[colour - 1]->push_back(sprite(BoardArt::JellySprite(colour * 100 + level)));
        }
    }
    e.greenTilePrefab = sprite(BoardArt::GreenTileSprite());
    e.grassPrefab = sprite(BoardArt::GrassSprite());
    e.chipCreatorPrefab = sprite(EditorArt::CREATOR);
    e.fruitsCatcherPrefab = sprite(EditorArt::FRUITS_CATCHER);
    e.monsterTilePrefab = sprite(EditorArt::MONSTER_CELL);
    // Already a template name, so it isn't passed through SpriteTemplate like the others.
    e.monsterPrefab = LEMonster::TEMPLATE;
    e.tilePrefab = "LevelEditor/Tile";
    // Templates outlive one build of the scene, so the cell's is registered only when its name is
    // still free.
    if (!engine::Resources::HasTemplate(e.tilePrefab)) {
        engine::Resources::RegisterTemplate(e.tilePrefab, [] {
            GameObject* cell = GameObject::Create("Tile");
            // The collider sits on the cell itself and the picture on a child, so the background
            // can be changed or hidden without losing the cell's pointer target.
            cell->AddComponent<engine::BoxCollider2D>();
            GameObject* tile = GameObject::Create("tile", cell);
            tile->AddComponent<engine::SpriteRenderer>(EditorArt::TILE)->size = {1, 1};
            return cell;
        });
    }
}

void LevelEditorScene::Build(engine::Scene&)
{
    EditorArt::Register();
    engine::Engine::Require().SetClearColor(engine::Color::FromBytes(214, 226, 240));

    // The board's cells are about 70 canvas units wide; the camera puts the board between the panels.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    // The right panel is wider than the left one, 562 against 380 units, so the free space lies
    // left of the middle. Moving the camera to the right shifts the board left into it.
    cameraObject->GetTransform().SetLocalPosition({2.75f, 0.55f, -100});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // Half the visible height in world units, so the view is 12.6 units high. Changing it changes
    // how large the cells appear between the fixed panels.
    camera->orthographicSize = 6.3f;

    GameObject* controller = GameObject::Create("LevelEditor");
    // Kept inactive until the end of Build, so that the component doesn't start working while its
    // control pointers are still null.
    controller->SetActive(false);
    auto* editor = controller->AddComponent<LevelEditor>();
    SetTemplates(*editor);

    GameObject* canvasObject = GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {WIDTH, HEIGHT};
    // The scale follows the window's height alone, as the camera's view does, so board and panels
    // keep their relative size when the window's shape changes.
    canvas->matchWidthOrHeight = 1;
    // The whole canvas, not one of the panels, so a lookup by name reaches the controls on both
    // sides.
    editor->panel = canvasObject;

    // Left: every piece and the monsters.
    GameObject* left = Box(canvasObject, "Palette", 8, 8, 380, HEIGHT - 64);
    left->AddComponent<engine::Image>(EditorArt::PANEL)->borderScale = 0.5f;
    Label(left, "Title", "Pieces", 12, 6, 200, 30, 22)->bold = true;
    // The order of the codes is the layout, seven to a row: four rows of coloured pieces, one row
    // of special ones, then mushrooms and thieves with a filler each. That makes 49 entries, or
    // seven full rows.
    std::vector<int> codes;
    for (int base : {0, 100, 200, 300}) {
        for (int colour = 1; colour <= 7; ++colour) {
            codes.push_back(base + colour);
        }
    }
    for (int code : {401, 451, 452, 453, 501, 502, -1}) {
        codes.push_back(code);
    }
    for (int base : {800, 810}) {
        for (int colour = 1; colour <= 6; ++colour) {
            codes.push_back(base + colour);
        }
        codes.push_back(-2000); // a gap that ends the row
    }
    constexpr float CELL = 50;
    int column = 0;
    float y = 40;
    // Moves to the next cell and wraps after the seventh column. It changes column and y by
    // reference, and the monster grid below uses it again.
    auto next = [&] {
        if (++column == 7) {
            column = 0;
            y += CELL + 4;
        }
    };
    for (int code : codes) {
        // The filler takes up a cell without making a button, so the next group of six starts in
        // the first column.
        if (code == -2000) {
            next();
            continue;
        }
        std::string picture = code == -1 ? EditorArt::RANDOM_CHIP : BoardArt::PieceSprite(code);
        // The piece's code travels in the button's name, for example CHIP_301, because the
        // listener passes nothing but the object.
        PictureButton(left, editor, fmt::format("CHIP_{}", code), picture, PieceName(code), 12 + column * (CELL + 4), y, CELL);
        next();
    }
    // After 49 entries column is back at 0 and y is 40 + 7 * 54 = 418, so this button opens a new
    // row. It is two cells and their gap wide, and its name follows the CHIP_ pattern with the
    // code -2.
    EditorButton(left, editor, "CHIP_-2", "erase", 12 + column * (CELL + 4), y, CELL * 2 + 4, CELL, EditorArt::BUTTON_ORANGE);
    y += CELL + 14;
    Label(left, "MonstersTitle", "Monsters", 12, y, 200, 26, 20)->bold = true;
    y += 30;
    // Starts the monsters in the first column even if the list of pieces above no longer ends on a
    // full row.
    column = 0;
    for (int kind = 1; kind <= 9; ++kind) {
        PictureButton(left, editor, fmt::format("MONSTER_{}", kind), BoardArt::MonsterSprite(kind), std::to_string(kind),
                      12 + column * (CELL + 4), y, CELL);
        next();
    }

    // Right: layers and the level.
    GameObject* right = Box(canvasObject, "Controls", 1030, 8, 562, HEIGHT - 64);
    right->AddComponent<engine::Image>(EditorArt::PANEL)->borderScale = 0.5f;
    float x0 = 10;
    float ry = 8;
    Label(right, "LevelTitle", "Level", x0, ry, 60, ROW, 20)->bold = true;
    EditorButton(right, editor, "LEVEL_PREV_100", "-100", x0 + 62, ry, 54, ROW);
    EditorButton(right, editor, "LEVEL_PREV_10", "-10", x0 + 120, ry, 48, ROW);
    EditorButton(right, editor, "LEVEL_PREV", "<", x0 + 172, ry, 40, ROW);
    editor->levelNumber = Field(right, "levelNumber", x0 + 216, ry, 80);
    // The number can't be typed in; on this panel the step buttons on either side are the way to
    // change level.
    editor->levelNumber->interactable = false;
    EditorButton(right, editor, "LEVEL_NEXT", ">", x0 + 300, ry, 40, ROW);
    EditorButton(right, editor, "LEVEL_NEXT_10", "+10", x0 + 344, ry, 48, ROW);
    EditorButton(right, editor, "LEVEL_NEXT_100", "+100", x0 + 396, ry, 54, ROW);
    ry += ROW + GAP + 4;

    struct Layer {
        const char* name;
        std::string picture;
        const char* caption;
    };
    // Each name becomes the button's name, so it must agree with the editor's click handling. The
    // pictures are samples: every jelly is shown at level 2, such as 302 for the third colour.
    const std::vector<Layer> layers{
        {"TILE_NORMAL", EditorArt::TILE, "on/off"},
        {"TILE_GOO", BoardArt::GoldSprite(2), "gold"},
        {"TILE_CHAIN", BoardArt::CageSprite(1), "cage"},
        {"TILE_BOX", BoardArt::IceSprite(2), "ice"},
        {"TILE_STONE", BoardArt::StoneSprite(1), "stone"},
        {"TILE_GRASS", BoardArt::GrassSprite(), "grass"},
        {"TILE_GREEN_TILE", BoardArt::GreenTileSprite(), "green"},
        {"TILE_CREATOR", EditorArt::CREATOR, "spawner"},
        {"TILE_FRUITS_CATCHER", EditorArt::FRUITS_CATCHER, "catcher"},
        {"TILE_JELLY_YELLOW", BoardArt::JellySprite(102), "jelly"},
        {"TILE_JELLY_ORANGE", BoardArt::JellySprite(202), "jelly"},
        {"TILE_JELLY_RED", BoardArt::JellySprite(302), "jelly"},
        {"TILE_JELLY_VOILET", BoardArt::JellySprite(402), "jelly"},
        {"TILE_JELLY_BLUE", BoardArt::JellySprite(502), "jelly"},
        {"TILE_JELLY_GREEN", BoardArt::JellySprite(602), "jelly"},
    };
    // Eight buttons to a row: entry 7 ends the first row and entry 8, the fruits catcher, starts
    // the second at x0.
    for (size_t i = 0; i < layers.size(); ++i) {
        float lx = x0 + static_cast<float>(i % 8) * 66;
        float ly = ry + static_cast<float>(i / 8) * 62;
        PictureButton(right, editor, layers[i].name, layers[i].picture, layers[i].caption, lx, ly, 58);
    }
    // Room for exactly two rows, which is 16 entries. A seventeenth would be drawn over the check
    // boxes unless this height grows too.
    ry += 2 * 62 + GAP;

    editor->addToCreatorQueue = Check(right, "addToCreatorQueue", "spawner queue", x0, ry, 170);
    editor->fullTilesOnBoardMove = Check(right, "fullTilesOnBoardMove", "full on move", x0 + 178, ry, 170);
    editor->shortFinisherToggle = Check(right, "shortFinisherToggle", "short finisher", x0 + 356, ry, 170);
    ry += ROW + GAP;

    Label(right, "MovesTitle", "Moves", x0, ry, 70, ROW);
    editor->movesCount = Counter(right, editor, "movesCount", "MOVES", x0 + 70, ry);
    Label(right, "StarsTitle", "Stars", x0 + 220, ry, 56, ROW);
    editor->stars1count = Field(right, "stars1count", x0 + 276, ry, 84);
    editor->stars2count = Field(right, "stars2count", x0 + 364, ry, 84);
    editor->stars3count = Field(right, "stars3count", x0 + 452, ry, 84);
    ry += ROW + GAP;

    // Pointers to the editor's fields, so that the loop can fill three separately named sets of
    // members.
    engine::Toggle** toggles[3] = {&editor->objective1toggle, &editor->objective2toggle, &editor->objective3toggle};
    engine::Dropdown** dropdowns[3] = {&editor->objective1, &editor->objective2, &editor->objective3};
    engine::InputField** counts[3] = {&editor->objective1count, &editor->objective2count, &editor->objective3count};
    for (int i = 0; i < 3; ++i) {
        // Rows count from 1 in names: the first has objective1, objective1count and the buttons
        // OBJECTIVE_1_DECREASE and OBJECTIVE_1_INCREASE.
        std::string n = std::to_string(i + 1);
        *toggles[i] = Check(right, "objective" + n + "toggle", "objective " + n, x0, ry, 130);
        *dropdowns[i] = Choice(right, "objective" + n, x0 + 138, ry, 110);
        *counts[i] = Counter(right, editor, "objective" + n + "count", "OBJECTIVE_" + n, x0 + 256, ry);
        ry += ROW + GAP;
    }
    // Switched on before any handler is subscribed. This toggle gets no handler below, since the
    // user can't change it.
    editor->objective1toggle->SetIsOn(true);
    editor->objective1toggle->interactable = false; // objective 1 is always in use

    Label(right, "ColoursTitle", "Colours", x0, ry, 80, ROW);
    // Six colours can be made available, though the palette has seven. The buttons are 44 wide at
    // steps of 46, and being taller than the row they start 2 units higher to stay centred.
    for (int colour = 1; colour <= 6; ++colour) {
        std::string name = fmt::format("AVAILABLE_{}", colour);
        GameObject* b = PictureButton(right, editor, name, BoardArt::PieceSprite(colour), "", x0 + 80 + (colour - 1) * 46,
                                      ry - 2, 44);
        // The tick's name is the button's plus "_TICK", as in AVAILABLE_3_TICK; the enable buttons
        // below follow the same pattern.
        Tick(b, name + "_TICK");
    }
    ry += ROW + GAP + 4;

    GameObject* fruits = PictureButton(right, editor, "FRUITS_ENABLED", BoardArt::PieceSprite(501), "", x0, ry, 44);
    Tick(fruits, "FRUITS_ENABLED_TICK");
    GameObject* bush = PictureButton(right, editor, "BUSH_ENABLED", BoardArt::PieceSprite(451), "", x0 + 50, ry, 44);
    Tick(bush, "BUSH_ENABLED_TICK");
    // The last argument is the editor's own label field, which Chance fills in while the slider is
    // returned.
    editor->bushPropabilitySlider = Chance(right, "bushPropabilitySlider", x0 + 100, ry, 130, editor->bushPropabilityText);
    GameObject* mushrooms =
        PictureButton(right, editor, "MUSHROOMS_ENABLED", BoardArt::PieceSprite(801), "", x0 + 300, ry, 44);
    Tick(mushrooms, "MUSHROOMS_ENABLED_TICK");
    editor->mushroomsPropabilitySlider =
        Chance(right, "mushroomsPropabilitySlider", x0 + 350, ry, 120, editor->mushroomsPropabilityText);
    ry += ROW + GAP + 4;

    GameObject* thieves = PictureButton(right, editor, "THIEFS_ENABLED", BoardArt::PieceSprite(811), "", x0, ry, 44);
    Tick(thieves, "THIEFS_ENABLED_TICK");
    editor->thiefsPropabilitySlider =
        Chance(right, "thiefsPropabilitySlider", x0 + 50, ry, 90, editor->thiefsPropabilityText);
    Label(right, "ThievesMaxTitle", "max", x0 + 206, ry, 34, ROW, 16);
    editor->thiefsMaxCount = Counter(right, editor, "thiefsMaxCount", "THIEFS_MAX", x0 + 240, ry);
    Label(right, "ThievesIntervalTitle", "every", x0 + 376, ry, 40, ROW, 16);
    editor->thiefsIntervalCount = Counter(right, editor, "thiefsIntervalCount", "THIEFS_INTERVAL", x0 + 414, ry);
    ry += ROW + GAP + 4;

    Label(right, "SizeTitle", "Size", x0, ry, 44, ROW);
    editor->dimensionsX = Field(right, "dimensionsX", x0 + 44, ry, 52);
    editor->dimensionsY = Field(right, "dimensionsY", x0 + 100, ry, 52);
    GameObject* update = Box(right, "dimensionsUpdateButton", x0 + 156, ry, 84, ROW);
    update->AddComponent<engine::Image>(EditorArt::BUTTON)->borderScale = 0.5f;
    editor->dimensionsUpdateButton = update->AddComponent<engine::Button>();
    // Calls ChangeDimensions directly instead of going through ButtonClicked, so this button's
    // name plays no part in its click.
    editor->dimensionsUpdateButton->AddListener([editor] { editor->ChangeDimensions(); });
    Label(update, "Text", "resize", 0, 0, 84, ROW, 16, engine::text::HAlign::CENTER)->color = engine::Color::White();
    const char* arrows[4] = {"\xE2\x86\x90", "\xE2\x86\x92", "\xE2\x86\x91", "\xE2\x86\x93"};
    // Names and arrows share the index that is passed to MoveBoard: 0 for MoveLeft, 1 for
    // MoveRight, 2 for MoveUp and 3 for MoveDown. Both arrays must keep this order.
    const char* moveNames[4] = {"MoveLeft", "MoveRight", "MoveUp", "MoveDown"};
    for (int direction = 0; direction < 4; ++direction) {
        GameObject* move = Box(right, moveNames[direction], x0 + 260 + direction * 46, ry, 42, ROW);
        move->AddComponent<engine::Image>(EditorArt::BUTTON)->borderScale = 0.5f;
        // The direction is captured by value; a reference would refer to a loop variable that is
        // gone by the time of the click.
        move->AddComponent<engine::Button>()->AddListener([editor, direction] { editor->MoveBoard(direction); });
        Label(move, "Text", arrows[direction], 0, 0, 42, ROW, 20, engine::text::HAlign::CENTER)->color =
            engine::Color::White();
    }
    ry += ROW + GAP + 8;

    EditorButton(right, editor, "SAVE", "SAVE", x0, ry, 258, 52, EditorArt::BUTTON);
    EditorButton(right, editor, "PLAY", "PLAY", x0 + 270, ry, 258, 52, EditorArt::BUTTON_GREEN);

    // Bottom: what happened last.
    GameObject* strip = Box(canvasObject, "NoticeStrip", 8, HEIGHT - 50, WIDTH - 16, 42);
    // The strip starts 6 units below the two panels, which end at HEIGHT - 56, and leaves 8 free
    // at the bottom and at each side.
    strip->AddComponent<engine::Image>(EditorArt::PANEL)->borderScale = 0.5f;
    editor->notice = Label(strip, "Notice", "", 14, 0, WIDTH - 44, 42, 18);

    // The selector marks the brush's button.
    GameObject* selector = GameObject::Create("Selector", canvasObject);
    // No place or size is set here, because the selector has to follow whichever button is chosen.
    selector->AddComponent<engine::RectTransform>();
    // It lies over a button, so it must not take the pointer, or the chosen button could no longer
    // be clicked.
    selector->AddComponent<engine::Image>(EditorArt::SELECTOR)->raycastTarget = false;
    editor->selector = selector;

    // Handlers.
    for (engine::InputField* star : {editor->stars1count, editor->stars2count, editor->stars3count}) {
        // The star fields have their own handler in the editor and don't take part in the colour
        // check that follows.
        star->onValueChanged.Subscribe(controller, [editor](const std::string&) { editor->StarsInputChanged(); });
    }
    for (engine::InputField* number : {editor->movesCount, editor->objective1count, editor->objective2count,
                                       editor->objective3count, editor->thiefsMaxCount, editor->thiefsIntervalCount}) {
        // An input without a whole number shows red until it holds one.
        number->onValueChanged.Subscribe(controller, [number](const std::string& text) {
            // This only marks the field; the text stays as typed. The test is the model's
            // WholeNumber, so the colour agrees with the model on what counts as a number.
            engine::Color colour = EditorBoardModel::WholeNumber(text) ? engine::Color::White() : engine::Color(1, 0.55f, 0.55f, 1);
            // The field's present alpha is carried over, so only the tint changes and a
            // translucent background stays translucent.
            colour.a = number->BackgroundColor().a;
            number->SetBackgroundColor(colour);
        });
    }
    // Both toggles share one handler and the new value is dropped, so the handler has to read the
    // toggles itself.
    editor->objective2toggle->OnValueChanged().Subscribe(controller, [editor](bool) { editor->ObjectiveToggleChanged(); });
    editor->objective3toggle->OnValueChanged().Subscribe(controller, [editor](bool) { editor->ObjectiveToggleChanged(); });
    for (engine::Dropdown* d : {editor->objective1, editor->objective2, editor->objective3}) {
        // Subscribed after Choice has filled the options, so setting up the lists can't reach the
        // editor.
        d->onValueChanged.Subscribe(controller, [editor](int) { editor->ObjectiveDropdownChanged(); });
    }
    editor->dimensionsX->onValueChanged.Subscribe(controller, [editor](const std::string&) { editor->DimensionsXInputChanged(); });
    editor->dimensionsY->onValueChanged.Subscribe(controller, [editor](const std::string&) { editor->DimensionsYInputChanged(); });
    editor->bushPropabilitySlider->onValueChanged.Subscribe(controller,
                                                            [editor](float) { editor->BushPropabilitySliderChanged(); });
    editor->mushroomsPropabilitySlider->onValueChanged.Subscribe(
        controller, [editor](float) { editor->MushroomsPropabilitySliderChanged(); });
    editor->thiefsPropabilitySlider->onValueChanged.Subscribe(controller,
                                                              [editor](float) { editor->ThiefsPropabilitySliderChanged(); });

    // Must come after all fields are set and all handlers subscribed: from here on the editor runs
    // and may use any of the controls.
    controller->SetActive(true);
    Fader::AddToScene();
}
