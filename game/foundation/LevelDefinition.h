#pragma once
// LevelDefinition: everything one level is made of (grid, cell layers, starting pieces, spawners,
// colours, objectives, moves, star thresholds, generation switches and the board monster).
// Members are in the order of the level resource; grids are [row, column], row 0 at the top.

#include <optional>
#include <vector>

#include "game/foundation/Array2D.h"

class LevelDefinition {
public:
    // A record of dim x dim cells with every grid all false, 0 or without queue, and the defaults.
    explicit LevelDefinition(int dim = 0);

    int boardDim = 0;
    Array2D<bool> isTile;
    Array2D<bool> chipCreator;
    Array2D<bool> fruitsCatcher;
    Array2D<bool> grass;
    Array2D<bool> monsterTile;
    Array2D<bool> greenTile;
    Array2D<int> chipId;
    Array2D<int> gooLevel;
    Array2D<int> boxLevel;
    Array2D<int> stoneLevel;
    Array2D<int> chainLevel;
    Array2D<int> jellyBlobLevel;
    // Per spawner cell the pieces it gives out first; none (not an empty list) where a cell has none.
    Array2D<std::optional<std::vector<int>>> creatorQueue;
    std::vector<int> availableChips;
    std::vector<int> objective1{0, 0};
    std::vector<int> objective2{0, 0};
    std::vector<int> objective3{0, 0};
    int moves = 0;
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
    bool shortFinisher = false;
    bool generateFruits = false;
    bool generateBush = false;
    bool generateMushrooms = false;
    bool generateThiefs = false;
    bool haveMonster = false;
    float bushPropability = 0.0f;
    float mushroomsPropability = 0.0f;
    float thiefsPropability = 0.0f;
    // {most thieves on the board at once, interval between two new thieves}
    std::vector<int> thiefsParams{0, 0};
    // {MONSTER_TYPE, row, column of the top-left cell of its 2x2 block, health, moves between
    // attacks, death type}
    std::vector<int> monsterParams{0, 0, 0, 0, 0, 0};

    friend bool operator==(const LevelDefinition&, const LevelDefinition&) = default;
};
