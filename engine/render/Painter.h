#pragma once
// Draws textured quads through SDL_RenderGeometry: any affine placement (rotation, scale, flip), a
// colour with alpha, nine-slicing, a horizontal fill and batches of quads sharing a texture
// (particles). Points are given in local units and mapped to screen pixels (y down) by a function.
// With a software rasteriser everything is queued there instead of going through SDL.

#include <functional>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/art/SpriteRecipe.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/SoftRaster.h"

namespace engine {

class Painter {
public:
    using Mapping = std::function<Vec2(Vec2)>; // local point -> SDL screen pixel

    explicit Painter(SDL_Renderer* renderer, SoftRaster* raster = nullptr)
        : renderer(renderer), raster(raster != nullptr && raster->Active() ? raster : nullptr)
    {
    }
    SDL_Renderer* Renderer() const { return renderer; }

    // Multiplies every colour drawn (sepia tone, group alpha).
    void SetTint(Color tint) { this->tint = tint; }
    Color Tint() const { return tint; }

    // The local rectangle `local` shows texture pixels `source` (x, y, w, h in texture pixels, y down).
    // fill < 1 keeps only the left share of the rectangle (and of the picture).
    void Quad(SDL_Texture* texture, Rect source, Rect local, const Mapping& map, Color colour, float fill = 1.0f,
              bool flipX = false, bool flipY = false);
    // As Quad, keeping the border pixels unstretched; borderScale is local units per texture pixel.
    void Sliced(SDL_Texture* texture, int textureWidth, int textureHeight, const art::SliceBorder& border,
                Rect local, float borderScale, const Mapping& map, Color colour, float fill = 1.0f);
    // A triangle strip (trails): points and colours pairwise, the texture's v running across the strip
    // (null texture: solid colour).
    void Strip(const std::vector<Vec2>& points, const std::vector<Color>& colours, SDL_Texture* texture = nullptr);
    // A solid rectangle in screen pixels (y down), blended or multiplying what is there.
    void Fill(SDL_FRect rect, Color colour, bool modulate = false);
    // The whole target in one colour, ignoring the clip.
    void Clear(Color colour);
    // Later drawing is clipped to this rectangle (null: none).
    void SetClip(const SDL_Rect* clip);

    // Batches: quads added between Begin and Flush share one draw call.
    void Begin(SDL_Texture* texture);
    void AddQuad(const Vec2 corners[4], Color colour); // screen corners: top-left, top-right, bottom-right, bottom-left
    void Flush();

    static SDL_Color ToSdl(Color c);

private:
    void Emit(const Vec2 p[4], const float uv[4], Color colour);
    bool Copy(SDL_Texture* texture, const SDL_Rect& source, const Vec2 p[4], Color colour);
    // Queues a quad on the rasteriser: texel coordinates u0..u1, v0..v1 over corners as in Emit.
    void SoftQuad(SDL_Texture* texture, float u0, float v0, float u1, float v1, const Vec2 p[4], Color colour,
                  bool snap);

    SDL_Renderer* renderer;
    SoftRaster* raster;
    Color tint = Color::White();
    SDL_Texture* batchTexture = nullptr;
    std::shared_ptr<const art::Texels> batchTexels;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

} // namespace engine
