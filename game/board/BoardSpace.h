#pragma once
// Board space: one unit per cell, row 0 at the top, column 0 at the left, y growing upwards.

#include <cmath>

// A point in board space (x, y) with its depth (z); more negative z is nearer the viewer.
struct BoardVector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend bool operator==(const BoardVector&, const BoardVector&) = default;
};

// Responsibility: converts between cells and board-local positions and gives the board's depths.
class BoardSpace {
public:
    // Centre of cell (r, c) on a board of dim cells per side; r and c may lie one outside the grid.
    static BoardVector CellCenter(int r, int c, int dim, float z = 0.0f)
    {
        float half = static_cast<float>(dim) / 2.0f;
        return {static_cast<float>(c) - half + 0.5f, half - static_cast<float>(r) - 0.5f, z};
    }

    // The piece's depth by the checkerboard.
    static float ChipDepth(int r, int c) { return ((r + c) % 2 == 0) ? -1.0f : 0.0f; }

    static constexpr float BASE_DEPTH = 3.0f;
    static constexpr float GOLD_DEPTH = 2.0f;
    static constexpr float GREEN_DEPTH = 2.0f;
    static constexpr float CAGE_DEPTH = -4.0f;
    static constexpr float ICE_DEPTH = -5.0f;
    static constexpr float STONE_DEPTH = -6.0f;
    static constexpr float JELLY_DEPTH = -6.5f;
    static constexpr float GRASS_DEPTH = -7.0f;
    static constexpr float MONSTER_DEPTH = -8.0f;
    static constexpr float EFFECT_DEPTH = -50.0f;
};
