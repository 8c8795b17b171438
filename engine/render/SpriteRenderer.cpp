/*
 * Turns a sprite name and an object's transform into one textured quad or nine-slice, and reports
 * how large that picture is. LocalSize picks the size in local units; Bounds scales it into the
 * world, while Draw centres a rectangle of that size on the origin and lets the context's mapping
 * place it. The sprite is looked up by name on each draw that passes the visibility test.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/art/ArtProvider.h"

namespace engine {

Vec2 SpriteRenderer::LocalSize() const
{
    if (size.x != 0 || size.y != 0) {
        return size;
    }
    const art::Sprite& s = art::ArtProvider::Instance().Get(sprite);
    return {s.WorldWidth(), s.WorldHeight()};
}

Rect SpriteRenderer::Bounds() const
{
    Vec2 local = LocalSize();
    Vec3 scale = GetTransform().LossyScale();
    Vec3 p = GetTransform().Position();
    // A mirrored object has a negative scale; the absolute value keeps the width positive.
    float w = local.x * std::fabs(scale.x);
    float h = local.y * std::fabs(scale.y);
    return {p.x - w * 0.5f, p.y - h * 0.5f, w, h};
}

bool SpriteRenderer::WorldBounds(Rect& bounds) const
{
    Rect r = Bounds();
    // Half the diagonal is at most 0.71 of the longer side: a quarter of it each way covers a turn.
    float grow = std::max(r.width, r.height) * 0.25f;
    bounds = {r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow};
    return true;
}

void SpriteRenderer::Draw(RenderContext& context)
{
    if (color.a <= 0 || fill <= 0) {
        return;
    }
    art::ArtProvider& art = art::ArtProvider::Instance();
    const art::Sprite& s = art.Get(sprite);
    SDL_Texture* texture = silhouette ? art.SilhouetteTexture(s) : art.Texture(s);
    if (texture == nullptr) {
        return;
    }
    Vec2 local = LocalSize();
    Rect rect{-local.x * 0.5f, -local.y * 0.5f, local.x, local.y};
    auto map = context.WorldMapping(GetTransform());
    if (flipX || flipY) {
        // Mirror the placement about the centre; the picture follows.
        bool fx = flipX;
        bool fy = flipY;
        // The rectangle is centred on the origin, so negating a coordinate mirrors it in place:
        // with flipX, x = -1 lands where x = 1 would.
        map = [inner = std::move(map), fx, fy](Vec2 p) { return inner({fx ? -p.x : p.x, fy ? -p.y : p.y}); };
    }
    Color c = color;
    c.a *= context.groupAlpha;
    // Slicing needs an explicit size; at its own size a bordered sprite is a plain quad.
    if (s.border.Any() && (size.x != 0 || size.y != 0)) {
        context.painter.Sliced(texture, s.width, s.height, s.border, rect, 1.0f / s.pixelsPerUnit, map, c, fill);
    } else {
        context.painter.Quad(texture, {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)}, rect, map, c,
                             fill);
    }
}

} // namespace engine
