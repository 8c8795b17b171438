#pragma once
// A board cell handed to effects, attacks and the finisher.

#include "game/board/BoardSpace.h"

// Responsibility: a cell (row, column), its board-local centre and a payload whose meaning the producer gives.
class TilePosition {
public:
    TilePosition() = default;
    TilePosition(int row, int column, const BoardVector& at, int payload);

    int r = -1;
    int c = -1;
    BoardVector position;
    int param = 0;
};
