#pragma once
// LETile: one cell of the level editor's board: its layer values and the scene objects that show
// them (the cell itself with its pointer-over flag, one view per layer, the spawner queue's icons).

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/devtools/LETileValues.h"

namespace engine {
class GameObject;
class SpriteRenderer;
} // namespace engine

class TileGameObjectScript;

class LETile : public LETileValues {
public:
    // Creates the cell at the scene position (x, y) with the editor's templates and cell size.
    LETile(float x, float y);
    ~LETile();
    LETile(const LETile&) = delete;
    LETile& operator=(const LETile&) = delete;

    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::GameObject> chipGameObject, gooGameObject, boxGameObject, jellyBlobGameObject, chainGameObject,
        greenTileGameObject, creatorGameObject, fruitsCatcherGameObject, stoneGameObject, grassGameObject,
        monsterTileGameObject;
    std::vector<engine::Ref<engine::GameObject>> creatorQueueGameObjects;
    TileGameObjectScript* gameObjectScript = nullptr;
    engine::SpriteRenderer* gameObjectRenderer = nullptr;

    // The pointer is over the cell.
    bool over() const;
    float x() const;
    float y() const;

    void InstantiateObjects();
    void DestroyGameObjects();
    void DestroyBaseGameObject();
    void UpdatePosition(float x, float y);
    // Full alpha on, half alpha off; the other colour channels stay.
    void RefreshShading();
    // DestroyGameObjects, then InstantiateObjects.
    void Rebuild();

    // The template of a piece code's view; empty for no view, unknownPrefab for a code no table has.
    static std::string ChipTemplate(int chipId);
    // The template of a queue entry's icon.
    static std::string QueueTemplate(int entry);
    static std::string JellyTemplate(int jellyBlobLevel);
    static std::string LevelTemplate(const std::vector<std::string>& byLevel, int level, const char* layer);

private:
    engine::GameObject* View(const std::string& templateName, float depth, float scale, float dx = 0, float dy = 0);
};
