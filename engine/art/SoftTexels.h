#pragma once
// Textures of a software renderer keep a premultiplied copy of their pixels here, so that the engine's
// own rasteriser can draw them without going through SDL's per-pixel blitters. Textures of other
// renderers carry nothing. Make and destroy textures through Create and Destroy.

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine::art {

// Premultiplied 0xAARRGGBB pixels, rows packed.
struct Texels {
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    bool opaque = false; // every alpha is 255
};

class SoftTexels {
public:
    // True for SDL's software renderer (the one our rasteriser stands in for).
    static bool IsSoftware(SDL_Renderer* renderer);
    // A blended, linearly scaled texture of the surface; on a software renderer with its texels.
    static SDL_Texture* Create(SDL_Renderer* renderer, SDL_Surface* surface);
    static void Destroy(SDL_Texture* texture);
    // Null for a texture made elsewhere or for another renderer. The pointer keeps the pixels alive
    // after the texture is gone (a frame's queued drawing may still hold it).
    static std::shared_ptr<const Texels> Find(SDL_Texture* texture);
    // Premultiplied pixels of any surface (tests, baking).
    static std::shared_ptr<Texels> FromSurface(SDL_Surface* surface);
};

} // namespace engine::art
