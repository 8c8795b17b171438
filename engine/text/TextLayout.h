#pragma once
// Lays rich text out in lines: word wrapping at a width (long words broken between characters),
// explicit line breaks, inline sprite glyphs one line-height square, and horizontal alignment.
// Coordinates are pixels from the block's top-left corner.

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextStyle.h"

namespace engine::text {

struct PlacedRun {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string text;   // empty for a sprite
    std::string sprite;
    art::Rgba colour;
    bool bold = false;
};

struct LaidOutText {
    std::vector<PlacedRun> runs;
    std::vector<int> lineWidths;
    int width = 0;
    int height = 0;
    int lineHeight = 0;
};

class TextLayout {
public:
    static LaidOutText Lay(std::string_view source, const TextStyle& style);
};

} // namespace engine::text
