#pragma once
// How a label sets its text: size, face, colours (plain or a vertical gradient), outline, wrapping
// width and alignment. Sizes are in pixels of the rendered picture.

#include <string>

#include "engine/art/Palette.h"

namespace engine::text {

enum class HAlign { LEFT, CENTER, RIGHT };
enum class VAlign { TOP, MIDDLE, BOTTOM };

struct TextStyle {
    int pixelSize = 32;
    bool bold = false;
    art::Rgba colour = art::Palette::WHITE;
    // A vertical gradient multiplied over the glyphs (not over sprite glyphs).
    bool gradient = false;
    art::Rgba gradientTop = art::Palette::WHITE;
    art::Rgba gradientBottom = art::Palette::WHITE;
    int outline = 0; // pixels; 0 for none
    art::Rgba outlineColour = art::Palette::INK;
    int maxWidth = 0; // wrap at this width in pixels; 0 keeps each line whole
    HAlign align = HAlign::CENTER;
    float lineSpacing = 1.0f;
    bool richText = true;

    // Everything that changes the picture, for the cache.
    std::string Key() const;
};

} // namespace engine::text
