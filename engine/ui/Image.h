#pragma once
// A UI picture filling its rect transform: sprite by name, colour and alpha, flips, a fill amount
// (the left share shown), a silhouette mode, nine-slicing for sprites with a border, and whether it
// catches taps.

#include <string>

#include "engine/render/Drawable.h"

namespace engine {

class Image : public Drawable {
public:
    Image() = default;
    explicit Image(std::string spriteName) : sprite(std::move(spriteName)) {}

    std::string sprite = "white";
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    float fillAmount = 1.0f;
    bool silhouette = false;
    bool preserveAspect = false;
    bool raycastTarget = true;
    // Canvas units per sprite pixel of the nine-slice border.
    float borderScale = 1.0f;
    // Multiplied over `color` by a button's pressed or disabled state.
    Color stateTint = Color::White();

    std::string TypeName() const override { return "Image"; }
    void SetSprite(const std::string& name) { sprite = name; }
    void Draw(RenderContext& context) override;
};

} // namespace engine
