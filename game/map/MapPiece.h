#pragma once
// MapPiece: a map object whose rule part lives for the whole scene while its pictures, labels and
// tap area exist only while its section is near the view. The section builds and releases the view.

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class CircleCollider2D;
}

// Responsibility: the view half of a light map object.
class MapPiece {
public:
    virtual ~MapPiece() = default;
    virtual void BuildView() = 0;
    virtual void ReleaseView() = 0;
    // Work is under way that needs the view (a star routine, an opening, a walk): keep it built.
    virtual bool Busy() const { return false; }

protected:
    // Destroys a released view's pictures and tap area, hidden and disabled at once so the rest of
    // this frame neither draws nor hits them, and clears both handles.
    static void DestroyView(engine::Ref<engine::GameObject>& view, engine::Ref<engine::CircleCollider2D>& collider);
};
