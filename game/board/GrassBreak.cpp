/*
 * Pushes each fragment up and outward, scaled by the cell size; one at localX 0 goes right.
 */
#include "game/board/GrassBreak.h"

void GrassBreak::Start(float s, engine::RandomGenerator& random)
{
    for (FragmentBody& body : bodies) {
        body.gravityScale *= s;
        float y = random.Range(100.0f, 150.0f);
        float x = body.localX < 0.0f ? random.Range(-25.0f, 0.0f) : random.Range(0.0f, 25.0f);
        body.forceX += x * s;
        body.forceY += y * s;
    }
}
