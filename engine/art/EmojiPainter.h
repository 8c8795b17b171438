#pragma once
// Renders emoji from the colour emoji font at its one strike size and keeps each picture for reuse.

#include <map>
#include <string>

#include "engine/art/Surface.h"

namespace engine::art {

class EmojiPainter {
public:
    static EmojiPainter& Instance();

    // The emoji at the font's native size; null when the font is missing or has no such glyph.
    SurfacePtr Render(const std::string& utf8);
    void Clear() { cache.clear(); }

private:
    std::map<std::string, SurfacePtr> cache;
};

} // namespace engine::art
