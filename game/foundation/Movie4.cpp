/*
 * A single timer started with the component activates the photo effect's object once.
 */
#include "game/foundation/Movie4.h"

#include "engine/core/GameObject.h"

engine::Routine Movie4::StartPhotoEffect()
{
    co_await engine::WaitSeconds(photoEffectAnimationStartTime);
    if (photoEffect != nullptr) {
        photoEffect->SetActive(true);
    }
}
