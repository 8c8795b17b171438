#pragma once
// One board cell: its layers of obstacles and the piece it holds.

#include <memory>
#include <vector>

#include "game/board/BoardSpace.h"
#include "game/board/Chip.h"

class BoardController;

// Responsibility: a board cell as data, with the tests and layer damage every board step uses.
class Tile {
public:
    Tile(BoardController* board, int r, int c, int gooLevel = 0, int boxLevel = 0, int jellyBlobLevel = 0,
        int chainLevel = 0, int stoneLevel = 0, bool grass = false, bool monsterTile = false, bool greenTile = false);
    ~Tile();
    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;

    // Cell tests; gold and green tiles never block anything.
    bool CanMoveChip() const;
    bool CanSwapChip() const { return CanMoveChip(); }
    bool CanMatchChip() const;
    bool CanDestroyChip() const;
    bool CanDestroyFruits() const { return CanMatchChip(); }
    bool CanDestroyCoin() const { return CanMatchChip(); }
    bool CanChangeChip() const { return CanMatchChip(); }

    // Layers added by monster attacks; false when the layer is already full.
    bool AddGoo();
    bool AddBox();
    bool AddChain();
    bool AddStone();
    bool AddGreenTile();
    void SowGrass();

    // One level off at most; a refused hit changes and reports nothing.
    void DestroyGoo();
    void DestroyBox();
    void DestroyChain();
    void DestroyStone();
    void DestroyJellyBlob(int chipId);
    void DestroyGrass();
    void DestroyAllImpedimentsImmediately();
    void DestroyMonsterTile();
    void HitMonsterTile();
    void DestroyTile();

    void SetChip(std::unique_ptr<Chip> piece, int moveType, DIRECTION direction);
    std::unique_ptr<Chip> GetChip();
    void DestroyChip();
    void DestroyChipImmediately();
    void Update(float frameTime, double now);

    bool PointInDim(float px, float py) const;
    BoardVector GetPosition() const;
    BoardVector GetWorldPosition() const;
    float x() const { return GetPosition().x; }
    float y() const { return GetPosition().y; }

    bool HasChip() const { return chip != nullptr; }
    int JellyColour() const { return jellyBlobLevel / 100; }
    int JellyThickness() const { return jellyBlobLevel % 100; }

    int r = 0;
    int c = 0;
    std::unique_ptr<Chip> chip;
    int lastChipId = 0;
    bool chipCreator = false;
    bool fruitsCatcher = false;
    bool coinsCatcher = false;
    bool grass = false;
    bool greenTile = false;
    bool monsterTile = false;
    int gooLevel = 0;
    int boxLevel = 0;
    int jellyBlobLevel = 0;
    int chainLevel = 0;
    int stoneLevel = 0;
    std::vector<int> creatorQueue;
    int pointsAdd = 0;
    bool lockGrenTile = false;
    // The pointer is over the cell; written by the cell's view (or a test), read by the swap input.
    bool over = false;
    // Set when the base cell view is to go (the cell is about to become a hole).
    bool tileDestroyed = false;
    // The cell has just turned green during play, so its view plays the appear animation.
    bool greenTileAppeared = false;

private:
    void Report(int objective, int param = 0);

    BoardController* board = nullptr;
};
