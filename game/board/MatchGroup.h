#pragma once
// One group of matched cells of one colour, as the matching pass found them.

#include <vector>

#include "game/foundation/VectorGeneric2.h"

// Responsibility: the cells of one connected match of one colour, in the order the fill reached them.
class MatchGroup {
public:
    explicit MatchGroup(int colour);

    // x = row, y = column.
    std::vector<VectorGeneric2<int>> list;
    int id = 0;
    bool haveGreenTile = false;
};
