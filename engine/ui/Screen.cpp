/*
 * Reports the screen size, the safe area left by four stored insets, and a revision number that
 * callers can compare to notice a change. Without an engine the size falls back to fixed values.
 */
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.h"

namespace engine {

namespace {
struct State {
    int left = 0, top = 0, right = 0, bottom = 0;
    int revision = 0;
    int lastW = -1, lastH = -1;
};
State& S()
{
    static State s;
    return s;
}
} // namespace

int Screen::Width()
{
    Engine* e = Engine::Current();
    return e != nullptr ? std::max(e->ScreenWidth(), 1) : 540;
}

int Screen::Height()
{
    Engine* e = Engine::Current();
    return e != nullptr ? std::max(e->ScreenHeight(), 1) : 960;
}

Rect Screen::SafeArea()
{
    State& s = S();
    float w = static_cast<float>(Width());
    float h = static_cast<float>(Height());
    // Insets larger than the screen leave at least one pixel.
    float l = std::clamp(static_cast<float>(s.left), 0.0f, w - 1);
    // Left is served before right: on a 100 pixel wide screen, insets of 80 and 50 become 80 and
    // 19, leaving 1.
    float r = std::clamp(static_cast<float>(s.right), 0.0f, w - 1 - l);
    float b = std::clamp(static_cast<float>(s.bottom), 0.0f, h - 1);
    float t = std::clamp(static_cast<float>(s.top), 0.0f, h - 1 - b);
    return {l, b, w - l - r, h - b - t};
}

void Screen::SetSafeAreaInsets(int left, int top, int right, int bottom)
{
    State& s = S();
    s.left = std::max(left, 0);
    s.top = std::max(top, 0);
    s.right = std::max(right, 0);
    s.bottom = std::max(bottom, 0);
    ++s.revision;
}

bool Screen::ParseSafeArea(const char* text)
{
    int l = 0, t = 0, r = 0, b = 0;
    char tail = 0;
    // The extra %c catches trailing characters: "1,2,3,4x" reads five items and is rejected, as is
    // a text with fewer than four numbers.
    if (text == nullptr || std::sscanf(text, "%d,%d,%d,%d%c", &l, &t, &r, &b, &tail) != 4 || l < 0 || t < 0 || r < 0 ||
        b < 0) {
        return false;
    }
    SetSafeAreaInsets(l, t, r, b);
    return true;
}

int Screen::Revision()
{
    State& s = S();
    // A size change is noticed only here, so it counts once however often the size changed between
    // calls.
    if (Width() != s.lastW || Height() != s.lastH) {
        s.lastW = Width();
        s.lastH = Height();
        ++s.revision;
    }
    return s.revision;
}

} // namespace engine
