#pragma once
// The fragments of an ice layer that loses a level.

#include <vector>

#include "engine/core/Random.h"
#include "game/board/FragmentBody.h"

// Responsibility: pushes its fragments up and outward when it starts.
class IceBreak {
public:
    // s: the board's scale on screen (one cell).
    void Start(float s, engine::RandomGenerator& random);

    std::vector<FragmentBody> bodies;
};
