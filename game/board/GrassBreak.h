#pragma once
// The fragments of grass that is cut.

#include <vector>

#include "engine/core/Random.h"
#include "game/board/FragmentBody.h"

// Responsibility: pushes its fragments up and outward when it starts.
class GrassBreak {
public:
    // s: the board's scale on screen (one cell).
    void Start(float s, engine::RandomGenerator& random);

    std::vector<FragmentBody> bodies;
};
