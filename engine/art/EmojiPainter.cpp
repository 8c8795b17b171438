/*
 * Looks up an emoji by its exact UTF-8 text and renders it only on a miss; callers share the
 * returned surface, so drawing into it changes it for the others.
 */
#include "engine/art/EmojiPainter.h"

#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"

namespace engine::art {

EmojiPainter& EmojiPainter::Instance()
{
    static EmojiPainter painter;
    return painter;
}

SurfacePtr EmojiPainter::Render(const std::string& utf8)
{
    if (auto it = cache.find(utf8); it != cache.end()) {
        return it->second;
    }
    SurfacePtr result;
    TTF_Font* font = text::FontLibrary::Instance().Get(text::FontFace::EMOJI, text::FontLibrary::EMOJI_STRIKE);
    if (font != nullptr && !utf8.empty()) {
        SDL_Color white{255, 255, 255, 255};
        result = AdoptSurface(TTF_RenderUTF8_Blended(font, utf8.c_str(), white));
        if (!result) {
            log::Warning("Art: emoji {} could not be rendered: {}", utf8, TTF_GetError());
        }
    }
    // Null is stored too, so a failed emoji is not tried or logged again until Clear.
    cache[utf8] = result;
    return result;
}

} // namespace engine::art
