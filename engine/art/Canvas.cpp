/*
 * Paints anti-aliased shapes and pictures into an RGBA surface on the CPU. RoundedRect, Circle and
 * Star each supply a signed distance function, negative inside, and Shape turns that distance into
 * coverage for the pixels in and around the shape's box. Shape and Picture both lay colour down
 * through Blend, except when erasing, where Shape lowers the alpha directly. The feather and erase
 * settings affect Shape only; Picture, Clear and Silhouette ignore them.
 */
#include "engine/art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine::art {

namespace {

// No bounds check: callers keep x and y inside the surface. Rows are pitch bytes apart, which can
// be more than w * 4.
uint8_t* At(SDL_Surface* s, int x, int y)
{
    return static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

// t must lie in 0 to 1, or a channel could leave the range of a byte.
Rgba Mix(Rgba a, Rgba b, float t)
{
    auto c = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(Lerp(x, y, t))); };
    return {c(a.r, b.r), c(a.g, b.g), c(a.b, b.b), c(a.a, b.a)};
}

// For a box of half size 50 by 30 with r = 10 centred on 0, the point (55, 0) gives qx = 15 and qy
// = -20, so the result is 15 + 0 - 10 = 5 outside.
float RoundedBoxDistance(float px, float py, float cx, float cy, float hw, float hh, float r)
{
    float qx = std::fabs(px - cx) - hw + r;
    float qy = std::fabs(py - cy) - hh + r;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// Signed distance to a closed polygon (negative inside).
float PolygonDistance(const std::vector<float>& xs, const std::vector<float>& ys, float px, float py)
{
    size_t n = xs.size();
    float best = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        float ex = xs[j] - xs[i];
        float ey = ys[j] - ys[i];
        float wx = px - xs[i];
        float wy = py - ys[i];
        // The nearest point is kept on the edge itself, not on the line beyond its ends.
        float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        float dx = wx - ex * t;
        float dy = wy - ey * t;
        best = std::min(best, dx * dx + dy * dy);
        // Counts edges crossed to the right of the point; an odd count means inside. The first
        // test rules out horizontal edges, so the division is never by zero.
        if (((ys[i] > py) != (ys[j] > py)) && (px < (xs[j] - xs[i]) * (py - ys[i]) / (ys[j] - ys[i]) + xs[i])) {
            inside = !inside;
        }
    }
    float d = std::sqrt(best);
    return inside ? -d : d;
}

} // namespace

// Sizes below 1 become 1, so there is at least one pixel.
Canvas::Canvas(int width, int height) : surface(MakeSurface(std::max(width, 1), std::max(height, 1)))
{
    Clear(Rgba{0, 0, 0, 0});
}

// Draws into the given surface and keeps its pixels, which must be four bytes each in red, green,
// blue, alpha order.
Canvas::Canvas(SurfacePtr s) : surface(std::move(s)) {}

Rgba Canvas::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) {
        return {0, 0, 0, 0};
    }
    const uint8_t* p = At(surface.get(), x, y);
    return {p[0], p[1], p[2], p[3]};
}

void Canvas::Clear(Rgba c)
{
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            uint8_t* p = At(surface.get(), x, y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
}

// Source-over with straight alpha: opaque white at coverage 0.5 over opaque black gives 127.5,
// rounded to 128, and stays opaque.
void Canvas::Blend(int x, int y, Rgba c, float coverage)
{
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h || coverage <= 0.0f) {
        return;
    }
    uint8_t* p = At(surface.get(), x, y);
    float sa = c.a / 255.0f * std::min(coverage, 1.0f);
    float da = p[3] / 255.0f;
    float oa = sa + da * (1.0f - sa);
    // Both source and pixel are fully clear; dividing by oa would be by zero.
    if (oa <= 0.0f) {
        return;
    }
    auto channel = [&](int i, uint8_t s) {
        float v = (s * sa + p[i] * da * (1.0f - sa)) / oa;
        p[i] = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    channel(0, c.r);
    channel(1, c.g);
    channel(2, c.b);
    p[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
}

void Canvas::Shape(RectF b, const std::function<float(float, float)>& distance, Fill fill, float stroke)
{
    // Half the stroke and half the feather fall outside the box: stroke 4 and feather 1 give a pad
    // of 4.
    float pad = stroke * 0.5f + feather * 0.5f + 1.5f;
    int x0 = std::max(0, static_cast<int>(std::floor(b.x - pad)));
    int y0 = std::max(0, static_cast<int>(std::floor(b.y - pad)));
    int x1 = std::min(surface->w, static_cast<int>(std::ceil(b.x + b.w + pad)));
    int y1 = std::min(surface->h, static_cast<int>(std::ceil(b.y + b.h + pad)));
    for (int y = y0; y < y1; ++y) {
        // Measured at the pixel's centre and clamped, so the padding takes the end colours.
        float t = b.h > 0 ? std::clamp((y + 0.5f - b.y) / b.h, 0.0f, 1.0f) : 0.0f;
        Rgba colour = Mix(fill.top, fill.bottom, t);
        for (int x = x0; x < x1; ++x) {
            float d = distance(x + 0.5f, y + 0.5f);
            // With a stroke only a band centred on the outline is drawn; stroke 4 covers distances
            // from -2 to 2, and the interior is left alone.
            if (stroke > 0) {
                d = std::fabs(d) - stroke * 0.5f;
            }
            // With feather 1, a distance of -0.5 gives full coverage, 0 gives half and 0.5 gives
            // none.
            float coverage = std::clamp(0.5f - d / feather, 0.0f, 1.0f);
            if (erase) {
                if (coverage > 0 && x >= 0 && y >= 0 && x < surface->w && y < surface->h) {
                    uint8_t* p = At(surface.get(), x, y);
                    p[3] = static_cast<uint8_t>(std::lround(p[3] * (1.0f - coverage * colour.a / 255.0f)));
                }
            } else {
                Blend(x, y, colour, coverage);
            }
        }
    }
}

void Canvas::RoundedRect(RectF r, float radius, Fill fill, float stroke)
{
    float hw = r.w * 0.5f;
    float hh = r.h * 0.5f;
    float cx = r.x + hw;
    float cy = r.y + hh;
    // At the limit, half the shorter side, the ends become half circles.
    float rad = std::clamp(radius, 0.0f, std::min(hw, hh));
    Shape(r, [=](float x, float y) { return RoundedBoxDistance(x, y, cx, cy, hw, hh, rad); }, fill, stroke);
}

void Canvas::Circle(float cx, float cy, float radius, Fill fill, float stroke)
{
    RectF bounds{cx - radius, cy - radius, radius * 2, radius * 2};
    Shape(bounds, [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; }, fill, stroke);
}

void Canvas::Star(float cx, float cy, float outer, float inner, int points, float corner, Fill fill, float stroke)
{
    points = std::max(points, 3);
    corner = std::clamp(corner, 0.0f, inner * 0.5f);
    // Shrink by the corner radius and grow the distance back: rounded tips of the same overall size.
    float o = outer - corner * 2.0f;
    float in = std::max(inner - corner, 0.0f);
    std::vector<float> xs;
    std::vector<float> ys;
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up, as y points down; five points step by 36 degrees, with the tips at
        // even i.
        float angle = -std::numbers::pi_v<float> / 2 + i * std::numbers::pi_v<float> / points;
        float len = i % 2 == 0 ? o : in;
        xs.push_back(cx + std::cos(angle) * len);
        ys.push_back(cy + std::sin(angle) * len);
    }
    RectF bounds{cx - outer, cy - outer, outer * 2, outer * 2};
    // Capturing by reference works because Shape calls this only before it returns.
    Shape(bounds, [&](float x, float y) { return PolygonDistance(xs, ys, x, y) - corner; }, fill, stroke);
}

void Canvas::Picture(SDL_Surface* source, RectF rect, Rgba tint)
{
    if (source == nullptr || rect.w <= 0 || rect.h <= 0) {
        return;
    }
    SurfacePtr src = AdoptSurface(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0));
    if (!src) {
        return;
    }
    int sw = src->w;
    int sh = src->h;
    // Premultiplied copy so that transparent neighbours do not bleed dark edges.
    std::vector<float> pm(static_cast<size_t>(sw) * sh * 4);
    for (int y = 0; y < sh; ++y) {
        for (int x = 0; x < sw; ++x) {
            const uint8_t* p = At(src.get(), x, y);
            float a = p[3] / 255.0f;
            float* q = &pm[(static_cast<size_t>(y) * sw + x) * 4];
            q[0] = p[0] * a;
            q[1] = p[1] * a;
            q[2] = p[2] * a;
            q[3] = a;
        }
    }
    // Source pixels per destination pixel: 100 drawn 50 wide gives 2.
    float scaleX = sw / rect.w;
    float scaleY = sh / rect.h;
    int x0 = std::max(0, static_cast<int>(std::floor(rect.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(rect.y)));
    int x1 = std::min(surface->w, static_cast<int>(std::ceil(rect.x + rect.w)));
    int y1 = std::min(surface->h, static_cast<int>(std::ceil(rect.y + rect.h)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Source footprint of this destination pixel.
            float fx0 = (x - rect.x) * scaleX;
            float fy0 = (y - rect.y) * scaleY;
            float fx1 = fx0 + scaleX;
            float fy1 = fy0 + scaleY;
            float acc[4] = {0, 0, 0, 0};
            float weight = 0;
            if (scaleX > 1.0f || scaleY > 1.0f) {
                for (int sy = std::max(0, static_cast<int>(fy0)); sy < std::min(sh, static_cast<int>(std::ceil(fy1))); ++sy) {
                    // Weights are overlaps: a footprint from 1.5 to 3.5 takes half of pixel 1, all
                    // of 2 and half of 3.
                    float wy = std::min(fy1, sy + 1.0f) - std::max(fy0, static_cast<float>(sy));
                    for (int sx = std::max(0, static_cast<int>(fx0)); sx < std::min(sw, static_cast<int>(std::ceil(fx1))); ++sx) {
                        float wx = std::min(fx1, sx + 1.0f) - std::max(fx0, static_cast<float>(sx));
                        float w = wx * wy;
                        if (w <= 0) {
                            continue;
                        }
                        const float* q = &pm[(static_cast<size_t>(sy) * sw + sx) * 4];
                        for (int k = 0; k < 4; ++k) {
                            acc[k] += q[k] * w;
                        }
                        weight += w;
                    }
                }
            } else {
                // Bilinear when growing.
                float u = std::clamp((fx0 + fx1) * 0.5f - 0.5f, 0.0f, sw - 1.0f);
                // Half a pixel is taken off because pixel centres lie at 0.5.
                float v = std::clamp((fy0 + fy1) * 0.5f - 0.5f, 0.0f, sh - 1.0f);
                int ux = static_cast<int>(u);
                int vy = static_cast<int>(v);
                float tx = u - ux;
                float ty = v - vy;
                for (int k = 0; k < 4; ++k) {
                    auto s = [&](int px, int py) {
                        return pm[(static_cast<size_t>(std::min(py, sh - 1)) * sw + std::min(px, sw - 1)) * 4 + k];
                    };
                    acc[k] = Lerp(Lerp(s(ux, vy), s(ux + 1, vy), tx), Lerp(s(ux, vy + 1), s(ux + 1, vy + 1), tx), ty);
                }
                weight = 1;
            }
            if (weight <= 0 || acc[3] <= 0) {
                continue;
            }
            // Dividing by the weight gives the mean alpha; the colours are divided by the summed
            // alpha instead, which undoes the premultiplication.
            float a = acc[3] / weight;
            Rgba c{static_cast<uint8_t>(std::clamp(acc[0] / acc[3] * tint.r / 255.0f, 0.0f, 255.0f)),
                   static_cast<uint8_t>(std::clamp(acc[1] / acc[3] * tint.g / 255.0f, 0.0f, 255.0f)),
                   static_cast<uint8_t>(std::clamp(acc[2] / acc[3] * tint.b / 255.0f, 0.0f, 255.0f)), 255};
            Blend(x, y, c, a * tint.a / 255.0f);
        }
    }
}

void Canvas::Silhouette(Rgba colour)
{
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            uint8_t* p = At(surface.get(), x, y);
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
            // The shape's soft edges survive: alpha 200 with a colour alpha of 128 becomes 100,
            // and an opaque colour leaves it unchanged.
            p[3] = static_cast<uint8_t>(p[3] * colour.a / 255);
        }
    }
}

} // namespace engine::art
