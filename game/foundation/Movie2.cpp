/*
 * Two independent timers, both counted from Start, trigger the scenery. One plays the blur and
 * frames animations together, the other activates the phone's object; an animation left null is
 * skipped.
 */
#include "game/foundation/Movie2.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"

void Movie2::Start()
{
    StartRoutine(StartFocus());
    StartRoutine(StartPhone());
}

engine::Routine Movie2::StartFocus()
{
    co_await engine::WaitSeconds(focusAnimationStartTime);
    if (blurAnimation != nullptr) {
        blurAnimation->Play();
    }
    if (framesAnimation != nullptr) {
        framesAnimation->Play();
    }
}

engine::Routine Movie2::StartPhone()
{
    co_await engine::WaitSeconds(phoneAnimationStartTime);
    if (phoneAnimation != nullptr) {
        phoneAnimation->GetGameObject()->SetActive(true);
    }
}
