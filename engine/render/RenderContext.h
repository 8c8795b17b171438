#pragma once
// What a drawable needs while it draws: the painter, the camera and the mapping from a transform's
// local space to screen pixels, and the alpha of the opacity groups above a UI element.

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"

namespace engine {

struct RenderContext {
    Painter& painter;
    const Camera* camera = nullptr;
    Vec2 screen;           // pixels
    float groupAlpha = 1;  // UI: product of the opacity groups above

    // World units to SDL screen pixels (y down) through the camera.
    Vec2 WorldToPixels(Vec2 world) const
    {
        if (camera == nullptr) {
            return {world.x, screen.y - world.y};
        }
        Vec3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, screen.y - s.y};
    }
    // Local points of a world object to screen pixels.
    Painter::Mapping WorldMapping(const Transform& t) const
    {
        Affine2 m = t.LocalToWorld();
        return [this, m](Vec2 p) {
            Vec3 w = m.TransformPoint({p.x, p.y, 0});
            return WorldToPixels({w.x, w.y});
        };
    }
    // Local points of a UI object (whose world space is screen pixels, y up) to SDL pixels.
    Painter::Mapping ScreenMapping(const Transform& t) const
    {
        Affine2 m = t.LocalToWorld();
        float h = screen.y;
        return [m, h](Vec2 p) {
            Vec3 w = m.TransformPoint({p.x, p.y, 0});
            return Vec2{w.x, h - w.y};
        };
    }
    // World units per pixel at the camera (labels size their pictures by it).
    float PixelsPerUnit() const { return camera != nullptr ? camera->PixelsPerUnit() : 1.0f; }
};

} // namespace engine
