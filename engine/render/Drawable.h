#pragma once
// The base of everything the render system draws. World drawables are sorted by world depth (more
// negative is nearer, so drawn later) and then by sorting order; UI drawables (objects with a rect
// transform under a canvas) are drawn in hierarchy order on top of the world.

#include "engine/core/Component.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderContext.h"

namespace engine {

class Drawable : public Component {
public:
    int sortingOrder = 0;

    // Called only with a renderer, when the component is active and enabled.
    virtual void Draw(RenderContext& context) = 0;
    // Called each frame after late updates even headless: particles, trails and the like advance here.
    virtual void Advance(float dt) { (void)dt; }
    // World drawables that know where they draw give the world rectangle they cover, so the world
    // pass can skip them when it lies outside the camera's view; false: always drawn.
    virtual bool WorldBounds(Rect& bounds) const
    {
        (void)bounds;
        return false;
    }
};

} // namespace engine
