/*
 * Keeps one cell of the editor's board and the scene objects that draw its layers. The constructor
 * creates the base object, and InstantiateObjects adds views according to the inherited layer
 * values. The views don't follow those values by themselves: after a change Rebuild has to replace
 * them, and after a change of enabled RefreshShading has to run. The template functions turn codes
 * into template names, and a code without an entry is logged and shown as a placeholder.
 * Templates, cell size and parent come from LevelEditor::instance, so an editor must exist while
 * cells are built.
 */
#include "game/devtools/LETile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/input/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/TileGameObjectScript.h"
#include "game/devtools/LevelEditor.h"

namespace {

// The constructor calls this first, so without an editor it throws before any scene object is
// made.
LevelEditor& Editor()
{
    if (LevelEditor::instance == nullptr) {
        throw std::logic_error("LETile: no level editor");
    }
    return *LevelEditor::instance;
}

std::string Unknown(const char* what, int value)
{
    engine::log::Warning("Level editor: no view for {} {}; shown as a placeholder", what, value);
    return Editor().unknownPrefab;
}

// The index is the place in the list and value the original code, kept for the log: piece 305 is
// looked up at 4 but reported as 305. A list shorter than its code range ends in the placeholder
// too.
std::string ByIndex(const std::vector<std::string>& list, int index, const char* what, int value)
{
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return Unknown(what, value);
    }
    return list[static_cast<size_t>(index)];
}

// Switching the object off first hides it whatever moment the destruction takes effect. An empty
// reference passes through unchanged, so the destroy methods can run twice.
void DestroyRef(engine::Ref<engine::GameObject>& ref)
{
    if (engine::GameObject* o = ref.Get()) {
        o->SetActive(false);
        engine::Destroy(o);
    }
    ref = engine::Ref<engine::GameObject>();
}

} // namespace

LETile::LETile(float px, float py)
{
    LevelEditor& editor = Editor();
    float t = editor.tileSize;
    engine::GameObject* cell = engine::Instantiate(editor.tilePrefab, {px, py, 1}, editor.BoardRoot());
    // Without an object from the template a bare cell stands in. It has no "tile" child, so
    // gameObjectRenderer stays null and RefreshShading does nothing for it.
    if (cell == nullptr) {
        cell = engine::GameObject::Create("Tile", editor.BoardRoot());
        cell->GetTransform().SetPosition({px, py, 1});
    }
    cell->GetTransform().SetLocalScale({t, t, 1});
    if (cell->GetComponent<engine::Collider2D>() == nullptr) {
        cell->AddComponent<engine::BoxCollider2D>();
    }
    gameObject = cell;
    gameObjectScript = cell->AddComponent<TileGameObjectScript>();
    if (engine::GameObject* tile = cell->FindChild("tile")) {
        gameObjectRenderer = tile->GetComponent<engine::SpriteRenderer>();
    }
    // The layer values still have their defaults here, so no views appear until values are set and
    // the views are built again.
    InstantiateObjects();
    RefreshShading();
}

LETile::~LETile()
{
    // The views are parented to the board root and not to the cell, so destroying the cell alone
    // would leave them in the scene.
    DestroyGameObjects();
    DestroyBaseGameObject();
}

// The script is a raw pointer into the cell object, so the reference is tested before the flag is
// read.
bool LETile::over() const { return gameObjectScript != nullptr && gameObject && gameObjectScript->over; }

float LETile::x() const { return gameObject ? gameObject.Get()->GetTransform().Position().x : 0.0f; }

float LETile::y() const { return gameObject ? gameObject.Get()->GetTransform().Position().y : 0.0f; }

std::string LETile::ChipTemplate(int id)
{
    // Each list starts at the first code of its range: 203 is entry 2 of the vertical list and 453
    // entry 2 of the bush list. Code 0 gives an empty name, which View takes as nothing to draw.
    LevelEditor& e = Editor();
    if (id == 0) {
        return {};
    }
    if (id == -1) {
        return e.randomChipPrefab;
    }
    if (id >= 1 && id <= 7) {
        return ByIndex(e.chipPrefabs, id - 1, "piece", id);
    }
    if (id >= 101 && id <= 107) {
        return ByIndex(e.horizontalPrefabs, id - 101, "piece", id);
    }
    if (id >= 201 && id <= 207) {
        return ByIndex(e.verticalPrefabs, id - 201, "piece", id);
    }
    if (id >= 301 && id <= 307) {
        return ByIndex(e.blockPrefabs, id - 301, "piece", id);
    }
    if (id == 401) {
        return e.rainbowPrefab;
    }
    if (id >= 451 && id <= 453) {
        return ByIndex(e.bushPrefab, id - 451, "piece", id);
    }
    if (id == 501) {
        return e.fruitsPrefab;
    }
    if (id == 502) {
        return e.coinPrefab;
    }
    if (id >= 801 && id <= 806) {
        return ByIndex(e.mushroomsPrefabs, id - 801, "piece", id);
    }
    if (id >= 811 && id <= 816) {
        return ByIndex(e.thiefPrefabs, id - 811, "piece", id);
    }
    return Unknown("piece", id);
}

std::string LETile::QueueTemplate(int entry)
{
    LevelEditor& e = Editor();
    if (entry >= 801 && entry <= 809) {
        return ByIndex(e.mushroomsPrefabs, entry - 801, "queue entry", entry);
    }
    // Ordinary entries count from 1, so entry 3 is chipPrefabs[2], and 0 falls to the placeholder.
    return ByIndex(e.chipPrefabs, entry - 1, "queue entry", entry);
}

std::string LETile::JellyTemplate(int value)
{
    LevelEditor& e = Editor();
    // The order of this table fixes the meaning of the hundreds: 203 splits into colour 2 and
    // level 3, which is entry 2 of the orange list.
    const std::vector<std::string>* colours[6] = {&e.jellyBlobYellowPrefab, &e.jellyBlobOrangePrefab,
                                                  &e.jellyBlobRedPrefab,    &e.jellyBlobVoiletPrefab,
                                                  &e.jellyBlobBluePrefab,   &e.jellyBlobGreenPrefab};
    int colour = value / 100;
    int level = value % 100;
    if (colour < 1 || colour > 6 || level < 1 || level > 3) {
        return Unknown("jelly", value);
    }
    return ByIndex(*colours[colour - 1], level - 1, "jelly", value);
}

std::string LETile::LevelTemplate(const std::vector<std::string>& byLevel, int level, const char* layer)
{
    return ByIndex(byLevel, level - 1, layer, level);
}

engine::GameObject* LETile::View(const std::string& templateName, float depth, float scale, float dx, float dy)
{
    if (templateName.empty()) {
        return nullptr;
    }
    LevelEditor& editor = Editor();
    // The view takes the cell's position at this moment and doesn't move with it later, which is
    // why UpdatePosition ends in Rebuild.
    engine::GameObject* o = engine::Instantiate(templateName, {x() + dx, y() + dy, depth}, editor.BoardRoot());
    if (o != nullptr) {
        o->GetTransform().SetLocalRotation(0);
        o->GetTransform().SetLocalScale({scale, scale, 1});
    }
    return o;
}

void LETile::InstantiateObjects()
{
    // References are overwritten and icons appended without dropping the old ones, so existing
    // views must be destroyed first, as Rebuild does.
    LevelEditor& e = Editor();
    float t = e.tileSize;
    chipGameObject = View(ChipTemplate(chipId), -1, t);
    if (gooLevel > 0) {
        gooGameObject = View(LevelTemplate(e.gooPrefab, gooLevel, "gold level"), 0, t);
    }
    if (boxLevel > 0) {
        // From here the depths are multiples of the cell size, from -4 for the cage to -11 for the
        // queue icons; creator and catcher share -9.
        boxGameObject = View(LevelTemplate(e.boxPrefab, boxLevel, "ice level"), t * -5, t);
    }
    if (stoneLevel > 0) {
        stoneGameObject = View(LevelTemplate(e.stonePrefab, stoneLevel, "stone level"), t * -6, t);
    }
    if (jellyBlobLevel > 0) {
        jellyBlobGameObject = View(JellyTemplate(jellyBlobLevel), t * -7, t);
    }
    if (chainLevel > 0) {
        chainGameObject = View(LevelTemplate(e.chainPrefab, chainLevel, "cage level"), t * -4, t);
    }
    if (greenTile) {
        greenTileGameObject = View(e.greenTilePrefab, 0, t);
    }
    if (grass) {
        grassGameObject = View(e.grassPrefab, t * -8, t);
    }
    if (creator) {
        creatorGameObject = View(e.chipCreatorPrefab, t * -9, t);
    }
    if (fruitsCatcher) {
        fruitsCatcherGameObject = View(e.fruitsCatcherPrefab, t * -9, t);
    }
    if (monsterTile) {
        monsterTileGameObject = View(e.monsterTilePrefab, t * -10, t);
    }
    for (size_t i = 0; i < creatorQueue.size(); ++i) {
        // With a cell size of 1 the first icon is at (-0.4, -0.4) from the cell's centre and the
        // next ones 0.2 higher. Five icons span the left edge; a sixth would stand above the cell.
        float dx = -t / 2 + t / 10;
        float dy = -t / 2 + t / 10 + static_cast<float>(i) * t / 5;
        if (engine::GameObject* icon = View(QueueTemplate(creatorQueue[i]), -11 * t, t / 5, dx, dy)) {
            creatorQueueGameObjects.emplace_back(icon);
        }
    }
}

void LETile::DestroyGameObjects()
{
    for (engine::Ref<engine::GameObject>* view :
         {&chipGameObject, &gooGameObject, &boxGameObject, &jellyBlobGameObject, &chainGameObject, &greenTileGameObject,
          &creatorGameObject, &fruitsCatcherGameObject, &stoneGameObject, &grassGameObject, &monsterTileGameObject}) {
        DestroyRef(*view);
    }
    for (engine::Ref<engine::GameObject>& icon : creatorQueueGameObjects) {
        DestroyRef(icon);
    }
    creatorQueueGameObjects.clear();
}

void LETile::DestroyBaseGameObject()
{
    // Both raw pointers lead into the cell object, so they are cleared before it goes.
    gameObjectScript = nullptr;
    gameObjectRenderer = nullptr;
    DestroyRef(gameObject);
}

void LETile::Rebuild()
{
    DestroyGameObjects();
    InstantiateObjects();
}

void LETile::UpdatePosition(float px, float py)
{
    if (engine::GameObject* cell = gameObject.Get()) {
        float t = Editor().tileSize;
        cell->GetTransform().SetPosition({px, py, 1});
        cell->GetTransform().SetLocalScale({t, t, 1});
    }
    Rebuild();
}

void LETile::RefreshShading()
{
    if (gameObjectRenderer == nullptr || !gameObject) {
        return;
    }
    engine::Color& c = gameObjectRenderer->color;
    // An off cell drops to 0.5 just from full alpha, so repeated calls don't fade it further.
    if (enabled && c.a < 1.0f) {
        c.a = 1.0f;
    } else if (!enabled && c.a == 1.0f) {
        c.a = 0.5f;
    }
}
