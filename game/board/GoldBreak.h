#pragma once
// The fragments of a gold layer that loses a level.

#include <vector>

#include "engine/core/Random.h"
#include "game/board/FragmentBody.h"

// Responsibility: pushes its fragments when it starts, outward, or inward for the second level.
class GoldBreak {
public:
    // s: the board's scale on screen (one cell).
    void Start(float s, engine::RandomGenerator& random);

    // The gold level that breaks.
    int level = 1;
    std::vector<FragmentBody> bodies;
};
