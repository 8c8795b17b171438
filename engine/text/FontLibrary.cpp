/*
 * Hands out font handles from a cache keyed by face and pixel size, opening each on first request
 * and starting SDL_ttf if needed. The library owns the handles: callers must not close them, and
 * must not use them after CloseAll. Errors are logged once per face, and CloseAll does not reset
 * that.
 */
#include "engine/text/FontLibrary.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine::text {

FontLibrary& FontLibrary::Instance()
{
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary()
{
    CloseAll();
}

std::string FontLibrary::PathOf(FontFace face)
{
    // Overridable for machines that keep fonts elsewhere.
    const char* dir = std::getenv("GAME_FONT_DIR");
    switch (face) {
    case FontFace::REGULAR:
        return dir ? std::string(dir) + "/DejaVuSans.ttf" : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    case FontFace::BOLD:
        return dir ? std::string(dir) + "/DejaVuSans-Bold.ttf" : "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    case FontFace::EMOJI:
        return dir ? std::string(dir) + "/NotoColorEmoji.ttf" : "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    }
    return {};
}

TTF_Font* FontLibrary::Get(FontFace face, int pixelSize)
{
    // Done before the key is built, so emoji requests share one entry whatever size was asked.
    if (face == FontFace::EMOJI) {
        pixelSize = EMOJI_STRIKE;
    }
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(face, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) {
        return it->second;
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        if (!reported[face]) {
            log::Error("Fonts: TTF_Init failed: {}", TTF_GetError());
            reported[face] = true;
        }
        // Nothing is cached here, so the next call tries TTF_Init again.
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(PathOf(face).c_str(), pixelSize);
    if (font == nullptr && !reported[face]) {
        log::Error("Fonts: cannot open {}: {}", PathOf(face), TTF_GetError());
        reported[face] = true;
    }
    if (font != nullptr && face != FontFace::EMOJI) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    // A null is stored too: a font that failed to open is not tried again until CloseAll empties
    // the map.
    fonts[key] = font;
    return font;
}

void FontLibrary::CloseAll()
{
    // Once TTF_Quit has run, the handles may no longer go to TTF_CloseFont, so they are only
    // dropped.
    if (TTF_WasInit() != 0) {
        for (auto& [key, font] : fonts) {
            if (font != nullptr) {
                TTF_CloseFont(font);
            }
        }
    }
    fonts.clear();
}

} // namespace engine::text
