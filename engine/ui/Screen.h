#pragma once
// The screen as layout sees it: size in pixels, the safe area (pixels, from the bottom-left corner;
// the whole screen unless insets were given with --safe-area L,T,R,B) and the orientation (portrait
// when narrower than high).

#include "engine/render/Rect.h"

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    static bool IsPortrait() { return Width() < Height(); }
    static Rect SafeArea();
    // Insets from the left, top, right and bottom edges, in pixels.
    static void SetSafeAreaInsets(int left, int top, int right, int bottom);
    // Parses "L,T,R,B"; false (and nothing changed) for anything else.
    static bool ParseSafeArea(const char* text);
    // Bumped whenever the size or the safe area changes; layouts compare it.
    static int Revision();
};

} // namespace engine
