#pragma once
// Draws a sprite by name at its object's transform, centred on the object: colour and alpha, flips,
// a horizontal fill (a bar showing its left share), a silhouette mode (the sprite in one flat colour),
// and optionally a drawn size (nine-sliced when the sprite has a border).

#include <string>

#include "engine/art/Sprite.h"
#include "engine/render/Drawable.h"

namespace engine {

class SpriteRenderer : public Drawable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string spriteName) : sprite(std::move(spriteName)) {}

    std::string sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    float fill = 1.0f;       // 0..1 share shown from the left
    bool silhouette = false; // draw every covered pixel in `color`
    // World size to draw at; zero uses the sprite's own size.
    Vec2 size;

    std::string TypeName() const override { return "SpriteRenderer"; }
    void SetSprite(const std::string& name) { sprite = name; }
    const std::string& Sprite() const { return sprite; }
    // The drawn size in local units.
    Vec2 LocalSize() const;
    // World bounds of the drawn rectangle (ignores rotation).
    Rect Bounds() const;
    // The bounds grown to hold the sprite at any rotation.
    bool WorldBounds(Rect& bounds) const override;

    void Draw(RenderContext& context) override;
};

} // namespace engine
