#pragma once
// A text label in the world or in the UI (on an object with a rect transform): text with rich-text
// colour tags and sprite glyphs, size, colour, alignment, wrapping, line spacing, an outline and a
// vertical two-colour gradient (components above 1 are clamped). Its picture is rendered by content
// and cached; alpha changes and movement cost no re-rendering.

#include <memory>
#include <string>

#include "engine/render/Drawable.h"
#include "engine/text/TextStyle.h"

namespace engine {

namespace text {
struct RenderedText;
}

class TextLabel : public Drawable {
public:
    TextLabel() = default;
    explicit TextLabel(std::string value) : text(std::move(value)) {}

    std::string text;
    // World units in the world; canvas units in the UI. Zero or less: 0.5 units in the world, 32 in the UI.
    float fontSize = 0;
    Color color = Color::White();
    bool bold = false;
    text::HAlign alignment = text::HAlign::CENTER;
    text::VAlign verticalAlignment = text::VAlign::MIDDLE;
    // World labels wrap at boxSize.x when it is above zero; UI labels at their rectangle's width.
    bool wrap = true;
    Vec2 boxSize;
    float lineSpacing = 1.0f;
    bool richText = true;
    bool gradient = false;
    Color gradientTop = Color::White();
    Color gradientBottom = Color::White();
    float outlineWidth = 0; // a share of the font size
    Color outlineColor = Color::FromBytes(38, 50, 72);
    bool raycastTarget = false;
    // Shrinks the drawn text to fit its box (long translations in a fixed button).
    bool shrinkToFit = false;

    std::string TypeName() const override { return "TextLabel"; }
    void SetText(const std::string& value) { text = value; }
    const std::string& Text() const { return text; }
    // Both top corners take the top colour, both bottom corners the bottom one.
    void SetGradient(Color top, Color bottom);

    // The laid-out text's size in local units (at the current scale).
    Vec2 PreferredSize();

    void Draw(RenderContext& context) override;
    // World labels: a generous rectangle from the font size, the text's length and the box, so a label
    // out of view is neither drawn nor rendered.
    bool WorldBounds(Rect& bounds) const override;

private:
    text::TextStyle StyleFor(float pixelsPerUnit, float boxWidth) const;
    float EffectiveFontSize() const;
    float PixelsPerLocalUnit(const RenderContext* context) const;

    std::shared_ptr<text::RenderedText> rendered;
};

} // namespace engine
