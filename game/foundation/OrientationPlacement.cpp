/*
 * Awake applies a placement at once, and Update compares the screen's orientation with the
 * remembered one, reapplying only on a flip.
 */
#include "game/foundation/OrientationPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Screen.h"

void OrientationPlacement::Apply()
{
    bool isPortrait = engine::Screen::IsPortrait();
    // Remembered so that Update leaves the transform alone until the next flip, even if other code
    // moves the object.
    applied = isPortrait ? 1 : 0;
    const Place& place = isPortrait ? portrait : landscape;
    engine::Transform& t = GetTransform();
    t.SetLocalPosition(place.position);
    t.SetLocalScale({place.scale, place.scale, 1});
    if (auto* sprite = GetGameObject()->GetComponent<engine::SpriteRenderer>()) {
        sprite->flipX = place.flipX;
        sprite->flipY = place.flipY;
    }
}

void OrientationPlacement::Update()
{
    if ((engine::Screen::IsPortrait() ? 1 : 0) != applied) {
        Apply();
    }
}
