/*
 * An endless routine flips the sign of the animator's `timeScale` every period, keeping its speed
 * unchanged.
 */
#include "game/foundation/Movie2SecondCamera.h"

#include "engine/anim/CharacterAnimator.h"

engine::Routine Movie2SecondCamera::Sway()
{
    while (true) {
        co_await engine::WaitSeconds(GIRAFFE_PERIOD);
        if (giraffeAnimation != nullptr) {
            giraffeAnimation->timeScale = -giraffeAnimation->timeScale;
        }
    }
}
