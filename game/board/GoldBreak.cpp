/*
 * Gives each fragment its starting push, scaled by the cell size, with a sideways range chosen by
 * the side of the burst it sits on.
 */
#include "game/board/GoldBreak.h"

void GoldBreak::Start(float s, engine::RandomGenerator& random)
{
    for (FragmentBody& body : bodies) {
        // Gravity is multiplied and forces are added in place, so calling Start twice would
        // compound them.
        body.gravityScale *= s;
        float y = random.Range(100.0f, 150.0f);
        float x = 0.0f;
        bool left = body.localX < 0.0f;
        if (level == 2) {
            // The second level's fragments cross toward the centre.
            x = left ? random.Range(15.0f, 25.0f) : random.Range(-25.0f, -15.0f);
        } else {
            x = left ? random.Range(-15.0f, 0.0f) : random.Range(0.0f, 15.0f);
        }
        body.forceX += x * s;
        body.forceY += y * s;
        body.torque += random.Range(-30.0f, 30.0f);
    }
}
