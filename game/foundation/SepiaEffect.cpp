/*
 * Copies the intensity to the camera on the same object every frame; without a camera it does
 * nothing.
 */
#include "game/foundation/SepiaEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void SepiaEffect::LateUpdate()
{
    if (auto* camera = GetGameObject()->GetComponent<engine::Camera>()) {
        camera->SetSepia(intensity);
    }
}
