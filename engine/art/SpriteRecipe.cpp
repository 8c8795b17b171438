/*
 * Builds recipes for common sprites as plain lists of layers; nothing is drawn here. Layers are
 * added bottom first, so a shade lies under the body and an outline or gloss on top. An outline is
 * a copy of the body layer with its own fill and stroke, added only when its width and alpha are
 * above zero.
 */
#include "engine/art/SpriteRecipe.h"

#include <algorithm>

namespace engine::art {

float SpriteRecipe::CornerFor(float w, float h)
{
    // The shorter side decides: 200 x 80 gives 80 * 0.22 = 17.6, while 200 x 200 would give 44 and
    // is capped at 28.
    return std::min(std::min(w, h) * Palette::CORNER_SHARE, Palette::CORNER_MAX);
}

SpriteRecipe SpriteRecipe::Emoji(const std::string& utf8, int size, Rgba tint, float ppu)
{
    SpriteRecipe r;
    r.width = size;
    r.height = size;
    // With no ppu given the sprite is one unit wide at any size: 128 pixels at 128 per unit.
    r.pixelsPerUnit = ppu > 0 ? ppu : static_cast<float>(size);
    SpriteLayer layer;
    layer.kind = LayerKind::EMOJI;
    layer.rect = {0, 0, static_cast<float>(size), static_cast<float>(size)};
    layer.emoji = utf8;
    layer.tint = tint;
    r.layers.push_back(layer);
    return r;
}

SpriteRecipe SpriteRecipe::Panel(int w, int h, Fill fill, Rgba outline, float outlineWidth)
{
    SpriteRecipe r;
    r.width = w;
    r.height = h;
    float fw = static_cast<float>(w);
    float fh = static_cast<float>(h);
    float corner = CornerFor(fw, fh);
    float shade = std::max(2.0f, fh * 0.04f);
    // The border must cover corner, outline and shade, or stretching would distort them: 200 x 100
    // with a 4 pixel outline gives 22 + 4 + 4 + 2 = 32.
    int slice = static_cast<int>(corner + outlineWidth + shade + 2);
    r.border = {slice, slice, slice, slice};
    SpriteLayer base;
    // Same size as the body but lowered by shade, so only a strip shows below an opaque body.
    base.rect = {0, shade, fw, fh - shade};
    base.fill = Fill(Palette::SHADOW);
    base.radius = corner;
    r.Add(base);
    SpriteLayer body;
    body.rect = {0, 0, fw, fh - shade};
    body.fill = fill;
    body.radius = corner;
    r.Add(body);
    if (outlineWidth > 0 && outline.a > 0) {
        SpriteLayer line = body;
        // A stroke is centred on its edge, so the box moves in by half the width: 4 pixels at
        // inset 2 cover 0 to 4, flush with the body. The radius shrinks by the same half to keep
        // the curves parallel.
        float half = outlineWidth * 0.5f;
        line.rect = {half, half, fw - outlineWidth, fh - shade - outlineWidth};
        line.radius = std::max(corner - half, 0.0f);
        line.fill = Fill(outline);
        line.stroke = outlineWidth;
        r.Add(line);
    }
    return r;
}

SpriteRecipe SpriteRecipe::Button(int w, int h, Rgba colour, Rgba dark)
{
    SpriteRecipe r;
    r.width = w;
    r.height = h;
    float fw = static_cast<float>(w);
    float fh = static_cast<float>(h);
    float corner = CornerFor(fw, fh);
    float lip = std::max(3.0f, fh * 0.1f);
    // For 200 x 80 this is 17.6 + 8 + 2, cut to 27.
    int slice = static_cast<int>(corner + lip + 2);
    r.border = {slice, slice, slice, slice};
    SpriteLayer under;
    under.rect = {0, lip, fw, fh - lip};
    under.fill = Fill(dark);
    under.radius = corner;
    r.Add(under);
    SpriteLayer body;
    body.rect = {0, 0, fw, fh - lip};
    body.fill = Fill(colour);
    body.radius = corner;
    r.Add(body);
    SpriteLayer gloss;
    float inset = std::max(3.0f, corner * 0.35f);
    gloss.rect = {inset, inset * 0.7f, fw - inset * 2, (fh - lip) * 0.42f};
    gloss.fill = Fill(Palette::WHITE.WithAlpha(90), Palette::WHITE.WithAlpha(20));
    gloss.radius = std::max(corner - inset, 2.0f);
    r.Add(gloss);
    return r;
}

SpriteRecipe SpriteRecipe::Circle(int d, Fill fill, Rgba outline, float outlineWidth)
{
    SpriteRecipe r;
    r.width = d;
    r.height = d;
    float fd = static_cast<float>(d);
    SpriteLayer disc;
    disc.kind = LayerKind::CIRCLE;
    disc.rect = {0, 0, fd, fd};
    disc.fill = fill;
    r.Add(disc);
    if (outlineWidth > 0 && outline.a > 0) {
        SpriteLayer ring = disc;
        float half = outlineWidth * 0.5f;
        ring.rect = {half, half, fd - outlineWidth, fd - outlineWidth};
        ring.fill = Fill(outline);
        ring.stroke = outlineWidth;
        r.Add(ring);
    }
    return r;
}

SpriteRecipe SpriteRecipe::Star(int size, Fill fill, Rgba outline, float outlineWidth)
{
    SpriteRecipe r;
    r.width = size;
    r.height = size;
    float fs = static_cast<float>(size);
    SpriteLayer star;
    star.kind = LayerKind::STAR;
    // The outline below reuses the star's box without an inset, so half its stroke falls outside
    // the edge; the margin grows with it to leave room.
    float m = outlineWidth + 1;
    star.rect = {m, m + fs * 0.04f, fs - 2 * m, fs - 2 * m};
    star.fill = fill;
    star.radius = fs * 0.04f;
    star.inner = 0.5f;
    r.Add(star);
    if (outlineWidth > 0 && outline.a > 0) {
        SpriteLayer line = star;
        line.fill = Fill(outline);
        line.stroke = outlineWidth;
        r.Add(line);
    }
    return r;
}

SpriteRecipe SpriteRecipe::Bar(int w, int h, Fill fill, Rgba outline, float outlineWidth)
{
    SpriteRecipe r;
    r.width = w;
    r.height = h;
    float fw = static_cast<float>(w);
    float fh = static_cast<float>(h);
    // Covers the round end, whose radius is h / 2: a height of 20 gives 11. Top and bottom stay 0,
    // so only the length is sliced.
    int slice = h / 2 + 1;
    r.border = {slice, 0, slice, 0};
    SpriteLayer body;
    body.rect = {0, 0, fw, fh};
    body.fill = fill;
    body.radius = fh * 0.5f;
    r.Add(body);
    if (outlineWidth > 0 && outline.a > 0) {
        SpriteLayer line = body;
        float half = outlineWidth * 0.5f;
        line.rect = {half, half, fw - outlineWidth, fh - outlineWidth};
        line.radius = fh * 0.5f - half;
        line.fill = Fill(outline);
        line.stroke = outlineWidth;
        r.Add(line);
    }
    return r;
}

SpriteRecipe SpriteRecipe::Gradient(int w, int h, Fill fill)
{
    SpriteRecipe r;
    r.width = w;
    r.height = h;
    SpriteLayer body;
    body.rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    body.fill = fill;
    // Zero must be set: the default of -1 would round the corners with the palette's radius.
    body.radius = 0;
    r.Add(body);
    return r;
}

} // namespace engine::art
