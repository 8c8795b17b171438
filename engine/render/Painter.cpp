/*
 * Draws quads, nine-slices, strips and fills through one of two backends: the software raster when
 * it is set, else the SDL renderer. Quad, Sliced, Strip and Fill draw at once, while Begin,
 * AddQuad and Flush gather SDL quads that share a texture into one geometry call. The batch uses
 * the same vertex and index buffers as Quad, Sliced and Strip, so one of those between Begin and
 * Flush can wipe it. Colours are multiplied by the tint on the way, except in Clear.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Untextured quads and triangles sample one white texel.
std::shared_ptr<const art::Texels> WhiteTexel()
{
    static const auto white = [] {
        auto t = std::make_shared<art::Texels>();
        t->pixels = {0xFFFFFFFFu};
        t->width = 1;
        t->height = 1;
        t->opaque = true;
        return std::shared_ptr<const art::Texels>(t);
    }();
    return white;
}

} // namespace

// Texture coordinates are in texels here, not 0 to 1. A null texture falls back to the white
// texel; a texture for which Find returns nothing is not drawn.
void Painter::SoftQuad(SDL_Texture* texture, float u0, float v0, float u1, float v1, const Vec2 p[4], Color colour,
                       bool snap)
{
    auto texels = texture != nullptr ? art::SoftTexels::Find(texture) : WhiteTexel();
    if (texels) {
        raster->Quad(std::move(texels), u0, v0, u1, v1, p, ToSdl(colour * tint), snap);
    }
}

void Painter::Clear(Color colour)
{
    if (raster != nullptr) {
        raster->Clear(colour);
    } else if (renderer != nullptr) {
        SDL_Color c = ToSdl(colour.WithAlpha(1));
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
        SDL_RenderClear(renderer);
    }
}

void Painter::SetClip(const SDL_Rect* clip)
{
    if (raster != nullptr) {
        raster->SetClip(clip);
    } else if (renderer != nullptr) {
        SDL_RenderSetClipRect(renderer, clip);
    }
}

SDL_Color Painter::ToSdl(Color c)
{
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

// The bottom corners take v1 (uv[3]) because v runs down the texture. `base` shifts the six
// indices past the quads already in the buffer.
void Painter::Emit(const Vec2 p[4], const float uv[4], Color colour)
{
    // uv: u0, v0, u1, v1; p: bottom-left, bottom-right, top-right, top-left in local order.
    SDL_Color c = ToSdl(colour * tint);
    int base = static_cast<int>(vertices.size());
    vertices.push_back({{p[0].x, p[0].y}, c, {uv[0], uv[3]}});
    vertices.push_back({{p[1].x, p[1].y}, c, {uv[2], uv[3]}});
    vertices.push_back({{p[2].x, p[2].y}, c, {uv[2], uv[1]}});
    vertices.push_back({{p[3].x, p[3].y}, c, {uv[0], uv[1]}});
    for (int i : {0, 1, 2, 0, 2, 3}) {
        indices.push_back(base + i);
    }
}

// True means the quad is dealt with, even when it rounded away to nothing; false means the caller
// must draw it as geometry.
bool Painter::Copy(SDL_Texture* texture, const SDL_Rect& source, const Vec2 p[4], Color colour)
{
    // p: bottom-left, bottom-right, top-right, top-left on screen. Without shear the quad is a
    // rotated, possibly mirrored box, which SDL_RenderCopyEx draws far faster than geometry does in
    // the software renderer.
    Vec2 wv = p[1] - p[0];
    Vec2 hv = p[3] - p[0];
    float w = wv.Length();
    float h = hv.Length();
    // The dot product over w * h is the cosine of the corner angle, so this turns away sheared
    // quads as well as nearly flat ones.
    if (w < 1e-3f || h < 1e-3f || std::fabs(Vec2::Dot(wv, hv)) > 1e-3f * w * h) {
        return false;
    }
    // With y down the screen, an upright 10 x 20 quad has wv (10, 0) and hv (0, -20), so cross is
    // -200 and nothing is flipped. Mirrored left to right, wv is (-10, 0) and cross +200: the
    // vertical flip and the 180 degree angle together give that mirror.
    float cross = wv.x * hv.y - wv.y * hv.x;
    SDL_RendererFlip flip = cross > 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    double angle = std::atan2(wv.y, wv.x) * RAD_TO_DEG;
    Vec2 centre = (p[0] + p[2]) * 0.5f;
    SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    SDL_Color c = ToSdl(colour * tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    if (std::fabs(angle) < 1e-3 && flip == SDL_FLIP_NONE) {
        // Whole pixels on both edges: pieces of a nine-slice meet without gaps or double-blended seams.
        float left = std::round(std::min(p[0].x, p[2].x));
        float right = std::round(std::max(p[0].x, p[2].x));
        float top = std::round(std::min(p[0].y, p[2].y));
        float bottom = std::round(std::max(p[0].y, p[2].y));
        // Returning false here would make the caller draw the vanished piece as unsnapped
        // geometry.
        if (right <= left || bottom <= top) {
            return true;
        }
        SDL_Rect snapped{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                         static_cast<int>(bottom - top)};
        SDL_RenderCopy(renderer, texture, &source, &snapped);
    } else {
        SDL_RenderCopyExF(renderer, texture, &source, &dst, angle, nullptr, flip);
    }
    return true;
}

void Painter::Quad(SDL_Texture* texture, Rect source, Rect local, const Mapping& map, Color colour, float fill,
                   bool flipX, bool flipY)
{
    if (renderer == nullptr || local.width == 0 || local.height == 0) {
        return;
    }
    // Fill cuts source and rectangle by the same share, so the picture is cropped and not
    // squeezed: at 0.25 a 100 texel source shows its left 25 texels over the left quarter of
    // `local`.
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill <= 0) {
        return;
    }
    int tw = 1;
    int th = 1;
    if (texture != nullptr) {
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    }
    float u0 = source.x / tw;
    float u1 = (source.x + source.width * fill) / tw;
    float v0 = source.y / th;
    float v1 = (source.y + source.height) / th;
    if (flipX) {
        // Flipped: the fill still runs from the left of what is shown.
        u0 = (source.x + source.width) / tw;
        // For a source at 0 with width 100 and fill 0.25, u runs from texel 100 back to 75.
        u1 = (source.x + source.width * (1.0f - fill)) / tw;
    }
    if (flipY) {
        std::swap(v0, v1);
    }
    float x1 = local.x + local.width * fill;
    Vec2 p[4] = {map({local.x, local.y}), map({x1, local.y}), map({x1, local.YMax()}), map({local.x, local.YMax()})};
    if (raster != nullptr) {
        float w = static_cast<float>(tw);
        float h = static_cast<float>(th);
        SoftQuad(texture, u0 * w, v0 * h, u1 * w, v1 * h, p, colour, true);
        return;
    }
    // The source rectangle given to Copy cannot run backwards, so flipped quads go to geometry.
    // Its width is kept to at least one texel, or a tiny fill would round to an empty source.
    if (texture != nullptr && !flipX && !flipY) {
        SDL_Rect src{static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
                     std::max(1, static_cast<int>(std::lround(source.width * fill))),
                     static_cast<int>(std::lround(source.height))};
        if (Copy(texture, src, p, colour)) {
            return;
        }
    }
    float uv[4] = {u0, v0, u1, v1};
    vertices.clear();
    indices.clear();
    Emit(p, uv, colour);
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// Cuts the picture into a 3 x 3 grid: corners keep their scaled size while edges and centre
// stretch. Fill runs over the whole width, so columns beyond the cut are left out and the one it
// crosses is cropped.
void Painter::Sliced(SDL_Texture* texture, int tw, int th, const art::SliceBorder& border, Rect local,
                     float borderScale, const Mapping& map, Color colour, float fill)
{
    if (renderer == nullptr || texture == nullptr || local.width == 0 || local.height == 0) {
        return;
    }
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill <= 0) {
        return;
    }
    // Borders in local units, shrunk together when the rectangle is smaller than both borders.
    float l = border.left * borderScale;
    float r = border.right * borderScale;
    float b = border.bottom * borderScale;
    float t = border.top * borderScale;
    float w = std::fabs(local.width);
    float h = std::fabs(local.height);
    // Borders of 30 and 10 in a width of 20 give k = 0.5: they become 15 and 5, and the middle
    // column is left without width.
    if (l + r > w && l + r > 0) {
        float k = w / (l + r);
        l *= k;
        r *= k;
    }
    if (t + b > h && t + b > 0) {
        float k = h / (t + b);
        t *= k;
        b *= k;
    }
    float xs[4] = {local.x, local.x + l, local.x + w - r, local.x + w};
    float ys[4] = {local.y, local.y + b, local.y + h - t, local.y + h};
    float us[4] = {0, static_cast<float>(border.left) / tw, 1.0f - static_cast<float>(border.right) / tw, 1};
    // v runs down the texture, y runs up.
    float vs[4] = {1, 1.0f - static_cast<float>(border.bottom) / th, static_cast<float>(border.top) / th, 0};
    float cut = local.x + w * fill;
    vertices.clear();
    indices.clear();
    for (int i = 0; i < 3; ++i) {
        float x0 = xs[i];
        float x1 = std::min(xs[i + 1], cut);
        if (x1 <= x0) {
            continue;
        }
        float span = xs[i + 1] - xs[i];
        float ua = us[i];
        // Crops u in step with the column: one from 10 to 50 cut at 30 keeps half its u range.
        float ub = span > 0 ? us[i] + (us[i + 1] - us[i]) * (x1 - x0) / span : us[i + 1];
        for (int j = 0; j < 3; ++j) {
            if (ys[j + 1] <= ys[j]) {
                continue;
            }
            Vec2 p[4] = {map({x0, ys[j]}), map({x1, ys[j]}), map({x1, ys[j + 1]}), map({x0, ys[j + 1]})};
            if (raster != nullptr) {
                SoftQuad(texture, ua * tw, vs[j + 1] * th, ub * tw, vs[j] * th, p, colour, true);
                continue;
            }
            SDL_Rect src{static_cast<int>(std::lround(ua * tw)), static_cast<int>(std::lround(vs[j + 1] * th)),
                         static_cast<int>(std::lround((ub - ua) * tw)), static_cast<int>(std::lround((vs[j] - vs[j + 1]) * th))};
            // A source that rounds to no texels, or a sheared quad, falls through to the geometry
            // sent in one call after the loops.
            if (src.w > 0 && src.h > 0 && Copy(texture, src, p, colour)) {
                continue;
            }
            float uv[4] = {ua, vs[j + 1], ub, vs[j]};
            Emit(p, uv, colour);
        }
    }
    if (!indices.empty()) {
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }
}

// Points come in pairs across the strip, each with its own colour; fewer than two pairs draw
// nothing. Even points take v 0 and odd ones v 1 while u stays at 0.5, so the texture varies only
// across the strip.
void Painter::Strip(const std::vector<Vec2>& points, const std::vector<Color>& colours, SDL_Texture* texture)
{
    if (renderer == nullptr || points.size() < 4 || colours.size() != points.size()) {
        return;
    }
    vertices.clear();
    indices.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        vertices.push_back({{points[i].x, points[i].y}, ToSdl(colours[i] * tint), {0.5f, i % 2 == 0 ? 0.0f : 1.0f}});
    }
    for (int i = 0; i + 3 < static_cast<int>(points.size()); i += 2) {
        // Points 0 to 3 give triangles 0-1-2 and 1-3-2, and stepping by 2 makes each pair's far
        // side the next quad's near side.
        for (int k : {0, 1, 2, 1, 3, 2}) {
            indices.push_back(i + k);
        }
    }
    if (raster != nullptr) {
        auto texels = texture != nullptr ? art::SoftTexels::Find(texture) : nullptr;
        if (texture == nullptr || texels) {
            raster->Triangles(std::move(texels), vertices.data(), indices.data(), static_cast<int>(indices.size()));
        }
        return;
    }
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// The rectangle is already in screen pixels and takes no mapping. With `modulate`, SDL multiplies
// what is already drawn by the colour, so white leaves it unchanged.
void Painter::Fill(SDL_FRect rect, Color colour, bool modulate)
{
    if (raster != nullptr) {
        raster->Fill(rect, colour * tint, modulate);
        return;
    }
    if (renderer == nullptr) {
        return;
    }
    SDL_Color c = ToSdl(colour * tint);
    SDL_SetRenderDrawBlendMode(renderer, modulate ? SDL_BLENDMODE_MOD : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer, &rect);
}

// Drops whatever was gathered but not flushed. The texels are looked up once here so that AddQuad
// need not search for each quad.
void Painter::Begin(SDL_Texture* texture)
{
    batchTexture = texture;
    batchTexels = raster != nullptr && texture != nullptr ? art::SoftTexels::Find(texture) : nullptr;
    vertices.clear();
    indices.clear();
}

void Painter::AddQuad(const Vec2 corners[4], Color colour)
{
    // Corners come top-left first; Emit wants bottom-left first.
    Vec2 p[4] = {corners[3], corners[2], corners[1], corners[0]};
    // The raster draws each quad right away, so nothing gathers for Flush on this path.
    if (raster != nullptr) {
        if (batchTexels) {
            raster->Quad(batchTexels, 0, 0, static_cast<float>(batchTexels->width),
                         static_cast<float>(batchTexels->height), p, ToSdl(colour * tint), false);
        }
        return;
    }
    float uv[4] = {0, 0, 1, 1};
    Emit(p, uv, colour);
}

void Painter::Flush()
{
    if (renderer != nullptr && !indices.empty()) {
        SDL_RenderGeometry(renderer, batchTexture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }
    vertices.clear();
    indices.clear();
    // Lets go of the shared texels; on the raster path AddQuad then draws nothing until the next
    // Begin.
    batchTexels.reset();
}

} // namespace engine
