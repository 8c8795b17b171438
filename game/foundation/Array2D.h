#pragma once
// Array2D: a rectangular grid indexed (row, column) and stored row by row, as level resources hold
// it; the stream layer's grid, so level records bind without copying.

#include "platform/nrbf/Grid.h"

template <typename T>
using Array2D = platform::nrbf::Grid<T>;
