#pragma once
// Opens the game's fonts once per size and keeps them open: DejaVu Sans (regular, bold) for text and
// Noto Color Emoji for pictures. Works without a window; a missing font file is logged once and gives null.

#include <map>
#include <string>
#include <utility>

#include <SDL2/SDL_ttf.h>

namespace engine::text {

enum class FontFace { REGULAR, BOLD, EMOJI };

class FontLibrary {
public:
    // The one strike size of the colour emoji font; it renders at no other size.
    static constexpr int EMOJI_STRIKE = 109;

    static FontLibrary& Instance();

    // Null when the font cannot be opened. Sizes are clamped to 1..512 pixels.
    TTF_Font* Get(FontFace face, int pixelSize);
    static std::string PathOf(FontFace face);

    // Closes every font (before TTF_Quit at shutdown).
    void CloseAll();

    ~FontLibrary();

private:
    FontLibrary() = default;
    std::map<std::pair<FontFace, int>, TTF_Font*> fonts;
    std::map<FontFace, bool> reported;
};

} // namespace engine::text
