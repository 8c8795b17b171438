#pragma once
// The board's views: makes and removes the scene objects that show cells, pieces, the frame and the
// selection marker, following the board's state late in every frame.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/board/BoardSpace.h"

class BoardController;
class Chip;
class ChipViewScript;
class TileViewScript;

namespace engine {
class GameObject;
}

// Responsibility: keeps the views of the board in step with its rules; the rules never read them.
class BoardView : public engine::Component {
public:
    std::string TypeName() const override { return "BoardView"; }

    void SetBoard(BoardController* rules) { board = rules; }
    BoardController* Board() const { return board; }

    // Makes a child of the board object at a board-space position.
    engine::GameObject* MakeObject(const std::string& name, const BoardVector& at, engine::GameObject* parent = nullptr);
    // Shows a sprite by name on an object (replacing what it showed).
    void ShowSprite(engine::GameObject* object, const std::string& sprite, int order = 0);
    // A break effect of a layer at a cell, removed after two seconds.
    void BreakEffect(const std::string& sprite, const BoardVector& at);

    // Cosmetic draws only (look-around picks, particle turns), never the rules' generator.
    engine::RandomGenerator& CosmeticRandom() { return cosmetic; }

    // Brings every view up to the board's state now (also run late in every frame).
    void Sync(float frameTime);

    const std::vector<ChipViewScript*>& ChipViews() const { return chipViews; }
    // The view that shows a piece, as of the last sync; null when it has none yet.
    ChipViewScript* ViewOf(const Chip& chip) const;
    engine::GameObject* Selector() const { return selector; }
    size_t FrameObjectCount() const { return frameObjects.size(); }

protected:
    void LateUpdate() override;

private:
    void SyncTiles(float frameTime);
    void SyncChips(float frameTime);
    void SyncFrame();

    BoardController* board = nullptr;
    engine::RandomGenerator cosmetic{0x5eed};
    std::vector<TileViewScript*> tileViews;
    std::vector<ChipViewScript*> chipViews;
    std::vector<engine::GameObject*> frameObjects;
    engine::GameObject* selector = nullptr;
    int shownFrameRevision = -1;
};
