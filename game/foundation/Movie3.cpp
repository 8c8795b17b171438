/*
 * An endless routine negates the animator's `timeScale` each period, so its speed stays constant.
 */
#include "game/foundation/Movie3.h"

#include "engine/anim/CharacterAnimator.h"

engine::Routine Movie3::Sway()
{
    while (true) {
        co_await engine::WaitSeconds(PERIOD);
        if (animations != nullptr) {
            animations->timeScale = -animations->timeScale;
        }
    }
}
