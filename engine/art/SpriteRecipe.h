#pragma once
// How to make one sprite: its pixel size and layers (shapes drawn by code, emoji pictures), drawn in order.

#include <string>
#include <utility>
#include <vector>

#include "engine/art/Canvas.h"
#include "engine/art/Palette.h"

namespace engine::art {

// TRIANGLE: apex on the top edge (at `apex` of the width), base along the bottom edge.
enum class LayerKind { ROUNDED_RECT, CIRCLE, STAR, EMOJI, TRIANGLE };

struct SpriteLayer {
    LayerKind kind = LayerKind::ROUNDED_RECT;
    RectF rect;                 // pixels within the sprite, y down
    Fill fill{Palette::WHITE};
    float radius = -1;          // corner radius; negative takes the palette's one radius
    float stroke = 0;           // > 0: outline only
    int points = 5;             // star
    float inner = 0.5f;         // star: inner radius as a share of the outer one
    float apex = 0.5f;          // triangle: where the apex sits along the top edge, 0..1
    float feather = 1;          // soft edge width in pixels (1: crisp)
    bool erase = false;         // cut the shape out of the layers below (holes)
    std::string emoji;          // UTF-8, may be a sequence (flags, skin tones, ZWJ)
    Rgba tint{255, 255, 255, 255};

    // A shape over the pixel box (x, y, w, h); a stroke > 0 draws only its outline.
    static SpriteLayer Shape(LayerKind kind, float x, float y, float w, float h, Fill fill, float stroke = 0,
                             float radius = -1)
    {
        SpriteLayer l;
        l.kind = kind;
        l.rect = {x, y, w, h};
        l.fill = fill;
        l.stroke = stroke;
        l.radius = radius;
        return l;
    }
    // An emoji picture in the size x size box at (x, y).
    static SpriteLayer Emoji(std::string utf8, float x, float y, float size)
    {
        SpriteLayer l;
        l.kind = LayerKind::EMOJI;
        l.rect = {x, y, size, size};
        l.emoji = std::move(utf8);
        return l;
    }
};

// Insets in pixels that stay unscaled when the sprite is stretched (nine-slice); zero: plain scaling.
struct SliceBorder {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool Any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

struct SpriteRecipe {
    int width = 64;
    int height = 64;
    float pixelsPerUnit = 100;
    SliceBorder border;
    std::vector<SpriteLayer> layers;

    SpriteRecipe& Add(const SpriteLayer& layer)
    {
        layers.push_back(layer);
        return *this;
    }

    // No layers yet, w x h pixels, `pixelsPerUnit` of them to a world unit.
    static SpriteRecipe Empty(int w, int h, float pixelsPerUnit)
    {
        SpriteRecipe r;
        r.width = w;
        r.height = h;
        r.pixelsPerUnit = pixelsPerUnit;
        return r;
    }

    // The palette's corner radius for a box of this size.
    static float CornerFor(float w, float h);

    // An emoji picture of size x size pixels, optionally tinted; a world size of one unit by default.
    static SpriteRecipe Emoji(const std::string& utf8, int size = 128, Rgba tint = Palette::WHITE, float ppu = 0);
    // A rounded panel with an outline and a soft drop shade; nine-sliced so it stretches cleanly.
    static SpriteRecipe Panel(int w, int h, Fill fill, Rgba outline, float outlineWidth = Palette::OUTLINE);
    // A glossy button body (lighter top band), nine-sliced.
    static SpriteRecipe Button(int w, int h, Rgba colour, Rgba dark);
    static SpriteRecipe Circle(int diameter, Fill fill, Rgba outline = Palette::CLEAR, float outlineWidth = 0);
    static SpriteRecipe Star(int size, Fill fill, Rgba outline = Palette::CLEAR, float outlineWidth = 0);
    // A bar with fully rounded ends; nine-sliced along its length.
    static SpriteRecipe Bar(int w, int h, Fill fill, Rgba outline = Palette::CLEAR, float outlineWidth = 0);
    // A plain rectangle of one colour or a vertical gradient (backgrounds, dimmers).
    static SpriteRecipe Gradient(int w, int h, Fill fill);
};

} // namespace engine::art
