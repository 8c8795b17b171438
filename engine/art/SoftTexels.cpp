/*
 * Pairs textures with CPU copies of their pixels in one table keyed by texture pointer. Create
 * fills an entry only for a software renderer, Find hands out shared ownership of it, and Destroy
 * drops it. The three share the table without a lock, so their calls must not overlap between
 * threads.
 */
#include "engine/art/SoftTexels.h"

#include <cstring>
#include <unordered_map>

#include <SDL2/SDL.h>

namespace engine::art {

namespace {

std::unordered_map<SDL_Texture*, std::shared_ptr<const Texels>>& Table()
{
    // Never destroyed: caches freed at exit still look textures up.
    static auto* table = new std::unordered_map<SDL_Texture*, std::shared_ptr<const Texels>>();
    return *table;
}

} // namespace

bool SoftTexels::IsSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    return renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr &&
           std::strcmp(info.name, "software") == 0;
}

std::shared_ptr<Texels> SoftTexels::FromSurface(SDL_Surface* surface)
{
    if (surface == nullptr) {
        return nullptr;
    }
    // Whatever the source format, the loop below can then read each pixel as 0xAARRGGBB; the
    // caller's surface is left alone.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) {
        return nullptr;
    }
    auto texels = std::make_shared<Texels>();
    texels->width = argb->w;
    texels->height = argb->h;
    texels->pixels.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
    bool opaque = true;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch, in bytes, because SDL may pad them, while the output is
        // packed.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        uint32_t* out = texels->pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(argb->w);
        for (int x = 0; x < argb->w; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            if (a == 255) {
                out[x] = p;
                continue;
            }
            opaque = false;
            // Rounded c * a / 255 without a division: c = 200, a = 128 gives t = 25728, then
            // (25728 + 100) >> 8 = 100.
            auto mul = [a](uint32_t c) {
                uint32_t t = c * a + 128;
                return (t + (t >> 8)) >> 8;
            };
            out[x] = (a << 24) | (mul((p >> 16) & 255) << 16) | (mul((p >> 8) & 255) << 8) | mul(p & 255);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    texels->opaque = opaque;
    return texels;
}

SDL_Texture* SoftTexels::Create(SDL_Renderer* renderer, SDL_Surface* surface)
{
    if (renderer == nullptr || surface == nullptr) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture == nullptr) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (IsSoftware(renderer)) {
        // If the conversion fails, null is stored and Find returns null, as it does for an
        // unlisted texture.
        Table()[texture] = FromSurface(surface);
    }
    return texture;
}

void SoftTexels::Destroy(SDL_Texture* texture)
{
    if (texture == nullptr) {
        return;
    }
    // A later texture may get the same address, and a leftover entry would then hand it the wrong
    // pixels.
    Table().erase(texture);
    SDL_DestroyTexture(texture);
}

std::shared_ptr<const Texels> SoftTexels::Find(SDL_Texture* texture)
{
    auto& table = Table();
    auto it = table.find(texture);
    return it == table.end() ? nullptr : it->second;
}

} // namespace engine::art
