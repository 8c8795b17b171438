/*
 * Stores a cell's row, column, centre and payload as given.
 */
#include "game/board/TilePosition.h"

TilePosition::TilePosition(int row, int column, const BoardVector& at, int payload)
    : r(row), c(column), position(at), param(payload)
{
}
