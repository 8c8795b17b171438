#pragma once
// Shared ownership of SDL surfaces, which outlive the code that made them (sprites, glyph caches).

#include <memory>

#include <SDL2/SDL.h>

namespace engine::art {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

using SurfacePtr = std::shared_ptr<SDL_Surface>;

// Takes ownership of a surface (null stays null).
inline SurfacePtr AdoptSurface(SDL_Surface* surface)
{
    return SurfacePtr(surface, SurfaceDeleter{});
}

// A new, fully transparent RGBA32 surface (bytes r, g, b, a in memory order).
inline SurfacePtr MakeSurface(int width, int height)
{
    return AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
}

} // namespace engine::art
