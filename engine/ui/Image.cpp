/*
 * Draws one sprite into the element's rectangle, tinted by its colour, the state tint and the
 * group alpha. Nothing is drawn without a rectangle, a texture, or some alpha and fill.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/art/ArtProvider.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::Draw(RenderContext& context)
{
    auto* rt = GetGameObject()->GetComponent<RectTransform>();
    if (rt == nullptr || color.a <= 0 || fillAmount <= 0) {
        return;
    }
    art::ArtProvider& art = art::ArtProvider::Instance();
    const art::Sprite& s = art.Get(sprite);
    SDL_Texture* texture = silhouette ? art.SilhouetteTexture(s) : art.Texture(s);
    if (texture == nullptr) {
        return;
    }
    Rect rect = rt->LocalRect();
    if (preserveAspect && s.width > 0 && s.height > 0) {
        float ratio = static_cast<float>(s.width) / static_cast<float>(s.height);
        // The largest size of the sprite's ratio that fits, centred: a square sprite in a 200 by
        // 100 rectangle becomes 100 by 100, moved in by 50 on the left.
        float w = std::min(rect.width, rect.height * ratio);
        float h = w / ratio;
        rect = {rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h};
    }
    Color c = color * stateTint;
    c.a *= context.groupAlpha;
    auto map = context.ScreenMapping(GetTransform());
    // A flipped sprite is drawn as a plain quad, so its border stretches with the rest.
    if (s.border.Any() && !flipX && !flipY) {
        context.painter.Sliced(texture, s.width, s.height, s.border, rect, borderScale, map, c, fillAmount);
    } else {
        context.painter.Quad(texture, {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)}, rect, map, c,
                             fillAmount, flipX, flipY);
    }
}

} // namespace engine
