/*
 * Start launches three independent timers that share no state with each other. The sway and
 * photographer timers only change an animator's `timeScale`. The zoom timer steers `dPer`, which
 * Update follows and turns into the container's scale.
 */
#include "game/foundation/Movie1.h"

#include <cmath>

#include "engine/anim/CharacterAnimator.h"
#include "engine/core/GameObject.h"
#include "game/foundation/Library.h"

void Movie1::Start()
{
    StartRoutine(SwayMonkey());
    StartRoutine(StartPhotographer());
    StartRoutine(Zoom());
}

engine::Routine Movie1::SwayMonkey()
{
    while (true) {
        co_await engine::WaitSeconds(MONKEY_PERIOD);
        if (monkeyAnimation != nullptr) {
            monkeyAnimation->timeScale = -monkeyAnimation->timeScale;
        }
    }
}

engine::Routine Movie1::StartPhotographer()
{
    co_await engine::WaitSeconds(photographerStartTime);
    if (photographerAnimation != nullptr) {
        // Double speed, in whichever direction it plays.
        photographerAnimation->timeScale = std::copysign(2.0f, photographerAnimation->timeScale);
    }
}

engine::Routine Movie1::Zoom()
{
    co_await engine::WaitSeconds(zoomStartTime);
    dPer = 10.0f;
    // This wait begins after the first one ends: with the defaults the zoom runs from 1 s to 5 s.
    co_await engine::WaitSeconds(zoomStopTime);
    // Making the target equal the current value halts Update's zoom at the scale reached.
    dPer = per;
}

void Movie1::Update()
{
    if (per == dPer) {
        return;
    }
    per = Library::UpdatePer(per, dPer, zoomSpeed);
    if (container != nullptr) {
        container->GetTransform().SetLocalScale({per, per, 1});
    }
}
