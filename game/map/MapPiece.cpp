/*
 * Holds the teardown that map pieces share; each handle is tested separately, so a missing view or
 * tap area is skipped.
 */
#include "game/map/MapPiece.h"

#include "engine/core/GameObject.h"
#include "engine/input/Collider2D.h"

void MapPiece::DestroyView(engine::Ref<engine::GameObject>& view, engine::Ref<engine::CircleCollider2D>& collider)
{
    if (engine::GameObject* v = view.Get()) {
        v->SetActive(false);
        engine::Destroy(v);
    }
    if (engine::CircleCollider2D* area = collider.Get()) {
        area->SetEnabled(false);
        engine::Destroy(area);
    }
    view = nullptr;
    collider = nullptr;
}
