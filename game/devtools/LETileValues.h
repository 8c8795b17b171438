#pragma once
// LETileValues: what one cell of the level editor's board holds, layer by layer.

#include <vector>

// Responsibility: the layer values of one editor cell.
struct LETileValues {
    bool enabled = true; // the cell is part of the board
    bool creator = false;
    bool fruitsCatcher = false;
    bool grass = false;
    bool monsterTile = false;
    bool greenTile = false;
    int chipId = 0; // a piece code; -1 a random colour, 0 none
    int gooLevel = 0;
    int boxLevel = 0;
    int chainLevel = 0;
    int stoneLevel = 0;
    int jellyBlobLevel = 0; // colour x 100 + level 1..3; 0 none
    std::vector<int> creatorQueue;

    // Every layer and the piece gone (an off cell); the queue stays.
    void Empty()
    {
        chipId = 0;
        gooLevel = 0;
        boxLevel = 0;
        jellyBlobLevel = 0;
        stoneLevel = 0;
        chainLevel = 0;
        greenTile = false;
        grass = false;
        creator = false;
        fruitsCatcher = false;
    }

    friend bool operator==(const LETileValues&, const LETileValues&) = default;
};
