/*
 * One timer sets the animator's speed to 0.75 once, keeping its direction of play.
 */
#include "game/foundation/Movie5.h"

#include <cmath>

#include "engine/anim/CharacterAnimator.h"

engine::Routine Movie5::SlowDown()
{
    co_await engine::WaitSeconds(animationsStartTime);
    if (animations != nullptr) {
        animations->timeScale = std::copysign(SLOW_SPEED, animations->timeScale);
    }
}
