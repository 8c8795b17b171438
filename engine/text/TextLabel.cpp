#include "engine/text/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

art::Rgba ToRgba(Color c)
{
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

// Renders at a few fixed steps of scale, so a label growing in an animation is not re-rendered on
// every frame: a quarter octave apart.
float Quantised(float pixels)
{
    if (pixels <= 0) {
        return 0;
    }
    return std::exp2(std::round(std::log2(pixels) * 4.0f) / 4.0f);
}

} // namespace

void TextLabel::SetGradient(Color top, Color bottom)
{
    gradient = true;
    gradientTop = top;
    gradientBottom = bottom;
}

float TextLabel::PixelsPerLocalUnit(const RenderContext* context) const
{
    // Only the object's own scale is quantised (it is what animations change); the camera's or the
    // canvas's factor stays exact, so a label at rest is rendered at exactly its drawn size.
    float scale = std::fabs(GetTransform().LossyScale().y);
    if (GetGameObject()->GetComponent<RectTransform>() != nullptr) {
        Canvas* canvas = Canvas::RootOf(*GetGameObject());
        float base = canvas != nullptr && canvas->scaleFactor > 0 ? canvas->scaleFactor : 1.0f;
        return base * Quantised(scale / base); // UI: world space is screen pixels
    }
    float ppu = context != nullptr ? context->PixelsPerUnit() : (Camera::Main() ? Camera::Main()->PixelsPerUnit() : 100.0f);
    return ppu * Quantised(scale);
}

float TextLabel::EffectiveFontSize() const
{
    if (fontSize > 0) {
        return fontSize;
    }
    return GetGameObject()->GetComponent<RectTransform>() != nullptr ? 32.0f : 0.5f;
}

text::TextStyle TextLabel::StyleFor(float pixelsPerUnit, float boxWidth) const
{
    text::TextStyle s;
    s.pixelSize = std::clamp(static_cast<int>(std::lround(EffectiveFontSize() * pixelsPerUnit)), 4, 300);
    s.bold = bold;
    Color base = color;
    base.a = 1.0f; // alpha is applied when drawn
    s.colour = ToRgba(base);
    s.gradient = gradient;
    s.gradientTop = ToRgba(gradientTop);
    s.gradientBottom = ToRgba(gradientBottom);
    s.outline = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * s.pixelSize))) : 0;
    s.outlineColour = ToRgba(outlineColor);
    s.maxWidth = wrap && boxWidth > 0 ? static_cast<int>(std::lround(boxWidth * pixelsPerUnit)) : 0;
    s.align = alignment;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    return s;
}

Vec2 TextLabel::PreferredSize()
{
    float ppu = PixelsPerLocalUnit(nullptr);
    if (ppu <= 0) {
        return {};
    }
    auto* rt = GetGameObject()->GetComponent<RectTransform>();
    float box = rt != nullptr ? rt->LocalRect().width : boxSize.x;
    auto r = text::TextRenderer::Instance().Render(text, StyleFor(ppu, box));
    return {r->width / ppu, r->height / ppu};
}

bool TextLabel::WorldBounds(Rect& bounds) const
{
    if (GetGameObject()->GetComponent<RectTransform>() != nullptr) {
        return false;
    }
    // No glyph is wider than about a font size, so each byte of the text allows one; lines likewise.
    float size = EffectiveFontSize();
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    float halfWidth = std::max(boxSize.x * 0.5f, size * (static_cast<float>(text.size()) + 1.0f));
    float halfHeight = std::max(boxSize.y * 0.5f, size * static_cast<float>(lines + 1) * std::max(lineSpacing, 1.0f));
    Vec3 scale = GetTransform().LossyScale();
    // Turned any way: the longer half each way.
    float reach = std::max(halfWidth, halfHeight) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    Vec3 p = GetTransform().Position();
    bounds = {p.x - reach, p.y - reach, 2 * reach, 2 * reach};
    return true;
}

void TextLabel::Draw(RenderContext& context)
{
    if (text.empty() || color.a <= 0) {
        return;
    }
    float ppu = PixelsPerLocalUnit(&context);
    if (ppu <= 0) {
        return;
    }
    auto* rt = GetGameObject()->GetComponent<RectTransform>();
    Rect box = rt != nullptr ? rt->LocalRect() : Rect{-boxSize.x * 0.5f, -boxSize.y * 0.5f, boxSize.x, boxSize.y};
    rendered = text::TextRenderer::Instance().Render(text, StyleFor(ppu, box.width));
    SDL_Texture* texture = text::TextRenderer::Instance().Texture(*rendered);
    if (texture == nullptr) {
        return;
    }
    float w = rendered->width / ppu;
    float h = rendered->height / ppu;
    if (shrinkToFit && box.width > 0 && box.height > 0 && (w > box.width || h > box.height)) {
        float k = std::min(box.width / w, box.height / h);
        w *= k;
        h *= k;
    }
    // The text block inside the box by the alignment; an empty box is a point at the origin.
    float x = alignment == text::HAlign::LEFT     ? box.x
              : alignment == text::HAlign::CENTER ? box.x + (box.width - w) * 0.5f
                                                  : box.XMax() - w;
    float y = verticalAlignment == text::VAlign::TOP      ? box.YMax() - h
              : verticalAlignment == text::VAlign::MIDDLE ? box.y + (box.height - h) * 0.5f
                                                          : box.y;
    auto map = rt != nullptr ? context.ScreenMapping(GetTransform()) : context.WorldMapping(GetTransform());
    Color c{1, 1, 1, std::clamp(color.a, 0.0f, 1.0f) * context.groupAlpha};
    context.painter.Quad(texture, {0, 0, static_cast<float>(rendered->width), static_cast<float>(rendered->height)},
                         {x, y, w, h}, map, c);
}

} // namespace engine
