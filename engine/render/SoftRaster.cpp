/*
 * Records clears, fills, textured quads and triangles as a list of commands, then draws them all
 * at once into a 32-bit SDL surface on several threads. Begin picks the surface, the drawing calls
 * append commands already cut to the clip in force, and Run splits the picture into horizontal
 * bands. The calling thread and the helpers take bands from a shared counter, and within a band
 * the commands are drawn in the order of recording, so blending comes out right. Pixels are
 * 0xAARRGGBB words, and sources are premultiplied before they are blended. Run empties the list
 * and forgets the surface, so each picture needs a new Begin.
 */
#include "engine/render/SoftRaster.h"

#include <algorithm>
#include <cmath>
#include <climits>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define SOFT_RASTER_AVX2 1
#endif
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

bool vectorUnits = true;

// x / 255 rounded, for x up to 255 * 255.
inline uint32_t Div255(uint32_t x)
{
    // The added 128 makes the division round instead of truncate: for 128 * 255 = 32640 it gives
    // 32768, and (32768 + 128) >> 8 is 128.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Both pairs of channels (red and blue, alpha and green) blended by w / 256.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t w)
{
    // Two channels share one multiplication because each has 16 bits to itself and 255 * 256 =
    // 65280 still fits. The alpha and green products already sit one byte up, so they are only
    // masked, not shifted back. A weight of 0 returns a exactly.
    uint32_t iw = 256 - w;
    uint32_t rb = (((a & 0xFF00FFu) * iw + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    uint32_t ag = (((a >> 8) & 0xFF00FFu) * iw + ((b >> 8) & 0xFF00FFu) * w) & 0xFF00FF00u;
    return rb | ag;
}

// Premultiplied source over the destination.
inline uint32_t Over(uint32_t src, uint32_t dst)
{
    // Needs a premultiplied source: each of its channels is then at most its alpha, and the dimmed
    // destination at most 255 minus that alpha, so the final addition cannot carry into the next
    // channel.
    uint32_t ia = 255 - (src >> 24);
    uint32_t rb = (dst & 0xFF00FFu) * ia + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t ag = ((dst >> 8) & 0xFF00FFu) * ia + 0x800080u;
    ag = (ag + ((ag >> 8) & 0xFF00FFu)) & 0xFF00FF00u;
    return src + (rb | ag);
}

inline void Put(uint32_t& dst, uint32_t src)
{
    // Alpha 255 and alpha 0 skip the blend without changing its result, since a premultiplied
    // pixel of alpha 0 has no colour to add.
    uint32_t a = src >> 24;
    if (a == 255) {
        dst = src;
    } else if (a != 0) {
        dst = Over(src, dst);
    }
}

// Multiplies a premultiplied pixel by factors (each 0..255): alpha by ma, colours by mr, mg, mb, which
// already include ma (a tint and an alpha applied together).
struct Tint {
    uint32_t r = 255, g = 255, b = 255, a = 255;
    bool plain = true;

    static Tint Of(SDL_Color c)
    {
        // Red at half alpha, (255, 0, 0, 128), becomes r = 128, g = 0, b = 0, a = 128. The plain
        // flag is taken from the colour as given and lets Apply return white, opaque tints
        // untouched.
        Tint t;
        t.a = c.a;
        t.r = Div255(uint32_t(c.r) * c.a);
        t.g = Div255(uint32_t(c.g) * c.a);
        t.b = Div255(uint32_t(c.b) * c.a);
        t.plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
        return t;
    }
    uint32_t Apply(uint32_t p) const
    {
        if (plain) {
            return p;
        }
        return (Div255((p >> 24) * a) << 24) | (Div255(((p >> 16) & 255) * r) << 16) |
               (Div255(((p >> 8) & 255) * g) << 8) | Div255((p & 255) * b);
    }
};

uint32_t Premultiplied(Color c)
{
    // The channels are rounded to bytes before the alpha goes in: white with an alpha byte of 128
    // gives 0x80808080.
    uint32_t a = Color::ToByte(c.a);
    auto ch = [a](float v) { return Div255(uint32_t(Color::ToByte(v)) * a); };
    return (a << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}

} // namespace

struct SoftRaster::Command {
    enum class Kind : uint8_t { CLEAR, FILL, MODULATE, QUAD, TRIANGLES };
    Kind kind = Kind::CLEAR;
    // Half-open and already clipped: x0 and y0 are drawn, x1 and y1 are not. The drawing loops
    // rely on it to stay inside the surface.
    Box box;
    // Opaque for CLEAR and premultiplied for FILL; for MODULATE it holds three colour factors and
    // the top byte stays 0.
    uint32_t colour = 0;
    Tint tint;
    // Shared ownership keeps the texels alive between recording and Run, whatever the caller does
    // with its own pointer.
    std::shared_ptr<const art::Texels> texels;
    // Quads: the texel coordinate seen at a pixel centre (x, y): U = ua x + ub y + uc, V = va x + vb y + vc.
    double ua = 0, ub = 0, uc = 0, va = 0, vb = 0, vc = 0;
    // The part of the texture the quad may show, in texels. Sampling is clamped to it, so
    // filtering does not pull in neighbouring pictures.
    double umin = 0, umax = 0, vmin = 0, vmax = 0;
    // Triangles: a range in the shared vertex list. It is kept as an index because the list may
    // move in memory as later commands grow it.
    int first = 0;
    int count = 0;
    // Every pixel of the box gets an opaque colour.
    bool covers = false;
};

// The flag is a plain bool that helpers read while drawing, so change it only between runs.
void SoftRaster::UseVectorUnits(bool use) { vectorUnits = use; }

SoftRaster::SoftRaster()
{
    // The count may be 0 when the platform cannot tell, and the clamp turns that into 1. The
    // thread calling Run draws too, hence the minus one: 8 cores give 3 helpers.
    unsigned cores = std::thread::hardware_concurrency();
    Spawn(std::clamp(cores, 1u, 4u) - 1);
}

SoftRaster::~SoftRaster() { StopWorkers(); }

void SoftRaster::StopWorkers()
{
    {
        // Set under the mutex so that a helper which has just tested its condition but is not yet
        // asleep cannot miss the wake-up.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& t : workers) {
        t.join();
    }
    workers.clear();
    // Cleared once all helpers are joined; otherwise those started by a later Spawn would leave at
    // once.
    stopping = false;
}

void SoftRaster::Spawn(unsigned helpers)
{
    for (unsigned i = 0; i < helpers; ++i) {
        workers.emplace_back([this] { Worker(); });
    }
}

void SoftRaster::SetThreads(unsigned count)
{
    StopWorkers();
    // The count includes the thread that calls Run, so both 0 and 1 mean no helpers.
    Spawn(std::max(count, 1u) - 1);
}

bool SoftRaster::Begin(SDL_Surface* surface)
{
    commands.clear();
    vertices.clear();
    target = nullptr;
    // The drawing code writes whole 0xAARRGGBB words, so only the two layouts with red, green and
    // blue in those places are taken. After a refusal the target stays null and the drawing calls
    // and Run do nothing.
    if (surface == nullptr || surface->format == nullptr || surface->format->BytesPerPixel != 4 ||
        (surface->format->format != SDL_PIXELFORMAT_ARGB8888 && surface->format->format != SDL_PIXELFORMAT_RGB888)) {
        return false;
    }
    target = surface;
    screen = {0, 0, surface->w, surface->h};
    clip = screen;
    return true;
}

void SoftRaster::SetClip(const SDL_Rect* r)
{
    // Affects only commands recorded from now on, since each stores its own clipped box. A
    // rectangle off the screen leaves nothing between the edges, and later drawings are dropped as
    // empty.
    if (r == nullptr) {
        clip = screen;
        return;
    }
    clip = {std::max(r->x, screen.x0), std::max(r->y, screen.y0), std::min(r->x + r->w, screen.x1),
            std::min(r->y + r->h, screen.y1)};
}

void SoftRaster::Clear(Color colour)
{
    if (target == nullptr) {
        return;
    }
    Command c;
    c.kind = Command::Kind::CLEAR;
    // The whole surface, whatever the clip. The colour's alpha is ignored and 255 written instead,
    // which is why the command may claim to cover.
    c.box = screen;
    c.covers = true;
    c.colour = 0xFF000000u | (uint32_t(Color::ToByte(colour.r)) << 16) | (uint32_t(Color::ToByte(colour.g)) << 8) |
               Color::ToByte(colour.b);
    commands.push_back(std::move(c));
}

void SoftRaster::Fill(SDL_FRect rect, Color colour, bool modulate)
{
    if (target == nullptr) {
        return;
    }
    Command c;
    c.kind = modulate ? Command::Kind::MODULATE : Command::Kind::FILL;
    // Pixels whose centres lie inside.
    c.box = {std::max(clip.x0, static_cast<int>(std::ceil(rect.x - 0.5f))),
             std::max(clip.y0, static_cast<int>(std::ceil(rect.y - 0.5f))),
             std::min(clip.x1, static_cast<int>(std::ceil(rect.x + rect.w - 0.5f))),
             std::min(clip.y1, static_cast<int>(std::ceil(rect.y + rect.h - 0.5f)))};
    if (c.box.Empty()) {
        return;
    }
    // Modulating multiplies what is already there by the colour, so the alpha plays no part and no
    // early exit for transparency applies.
    if (modulate) {
        c.colour = (uint32_t(Color::ToByte(colour.r)) << 16) | (uint32_t(Color::ToByte(colour.g)) << 8) |
                   Color::ToByte(colour.b);
    } else {
        c.colour = Premultiplied(colour);
        if ((c.colour >> 24) == 0) {
            return;
        }
    }
    commands.push_back(std::move(c));
}

// Finds the affine map from pixels back to texels, so that drawing can walk the pixels and look up
// each one's texel. Only three corners define the map, so the shape must be a parallelogram;
// corners[1] counts only for snapping and the bounding box.
void SoftRaster::Quad(std::shared_ptr<const art::Texels> texels, float u0, float v0, float u1, float v1,
                      const Vec2 corners[4], SDL_Color colour, bool snap)
{
    if (target == nullptr || !texels || texels->width <= 0 || texels->height <= 0 || colour.a == 0) {
        return;
    }
    Vec2 p[4] = {corners[0], corners[1], corners[2], corners[3]};
    const float eps = 1e-3f;
    // Only quads with upright edges are snapped; rounding the corners of a turned one would bend
    // it. Whole-pixel corners make the texel-for-pixel copy and the covers flag possible. A quad
    // from x = 10.1 to 10.4 collapses to zero width here and is dropped below.
    if (snap && std::fabs(p[0].y - p[1].y) < eps && std::fabs(p[2].y - p[3].y) < eps && std::fabs(p[0].x - p[3].x) < eps &&
        std::fabs(p[1].x - p[2].x) < eps) {
        for (Vec2& q : p) {
            q = {std::round(q.x), std::round(q.y)};
        }
    }
    // p[3] shows (u0, v0); along p[3] -> p[2] u runs to u1, along p[3] -> p[0] v runs to v1.
    double e1x = p[2].x - p[3].x, e1y = p[2].y - p[3].y;
    double e2x = p[0].x - p[3].x, e2y = p[0].y - p[3].y;
    double det = e1x * e2y - e1y * e2x;
    // With no area the map cannot be inverted, and an empty texel range has nothing to show.
    if (std::fabs(det) < 1e-6 || u0 == u1 || v0 == v1) {
        return;
    }
    Command c;
    c.kind = Command::Kind::QUAD;
    double du = double(u1) - u0;
    double dv = double(v1) - v0;
    // Cramer's rule on the two edge vectors. A quad 20 pixels square with p[3] at x = 10, showing
    // u from 0 to 40, has det = 400, ua = 40 * 20 / 400 = 2 and uc = -20, so the pixel centre 10.5
    // sees u = 1.
    c.ua = du * e2y / det;
    c.ub = -du * e2x / det;
    c.uc = u0 - c.ua * p[3].x - c.ub * p[3].y;
    c.va = -dv * e1y / det;
    c.vb = dv * e1x / det;
    c.vc = v0 - c.va * p[3].x - c.vb * p[3].y;
    // Ordered here because u0 > u1 or v0 > v1 is allowed and mirrors the picture.
    c.umin = std::min(u0, u1);
    c.umax = std::max(u0, u1);
    c.vmin = std::min(v0, v1);
    c.vmax = std::max(v0, v1);
    float minX = std::min({p[0].x, p[1].x, p[2].x, p[3].x});
    float maxX = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    float minY = std::min({p[0].y, p[1].y, p[2].y, p[3].y});
    float maxY = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    c.box = {std::max(clip.x0, static_cast<int>(std::floor(minX))), std::max(clip.y0, static_cast<int>(std::floor(minY))),
             std::min(clip.x1, static_cast<int>(std::ceil(maxX))), std::min(clip.y1, static_cast<int>(std::ceil(maxY)))};
    if (c.box.Empty()) {
        return;
    }
    c.tint = Tint::Of(colour);
    // An unturned quad on whole pixels fills its box exactly.
    bool whole = true;
    for (const Vec2& q : p) {
        whole = whole && q.x == std::round(q.x) && q.y == std::round(q.y);
    }
    // Speaks of the clipped box. It must not be true by mistake, because DrawBand skips everything
    // recorded before a covering command. A colour tint is no obstacle, but alpha is. This reads
    // texels, so it has to come before the move.
    c.covers = whole && c.ub == 0 && c.va == 0 && texels->opaque && colour.a == 255;
    c.texels = std::move(texels);
    commands.push_back(std::move(c));
}

// Copies the indexed vertices out in threes, so the caller may reuse its arrays before Run. Null
// texels mean plain vertex colours, and one or two leftover indices are ignored.
void SoftRaster::Triangles(std::shared_ptr<const art::Texels> texels, const SDL_Vertex* v, const int* indices,
                           int indexCount)
{
    if (target == nullptr || indexCount < 3) {
        return;
    }
    Command c;
    c.kind = Command::Kind::TRIANGLES;
    c.first = static_cast<int>(vertices.size());
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        for (int k = 0; k < 3; ++k) {
            const SDL_Vertex& q = v[indices[i + k]];
            vertices.push_back(q);
            minX = std::min(minX, q.position.x);
            maxX = std::max(maxX, q.position.x);
            minY = std::min(minY, q.position.y);
            maxY = std::max(maxY, q.position.y);
        }
    }
    c.count = static_cast<int>(vertices.size()) - c.first;
    c.box = {std::max(clip.x0, static_cast<int>(std::floor(minX))), std::max(clip.y0, static_cast<int>(std::floor(minY))),
             std::min(clip.x1, static_cast<int>(std::ceil(maxX))), std::min(clip.y1, static_cast<int>(std::ceil(maxY)))};
    if (c.box.Empty()) {
        // Nothing would be visible, so the vertices just copied are taken back too.
        vertices.resize(static_cast<size_t>(c.first));
        return;
    }
    c.texels = std::move(texels);
    commands.push_back(std::move(c));
}

namespace {

struct Target {
    uint8_t* pixels;
    int pitch;
    // The pitch is in bytes and may exceed the width times 4, so rows are found by byte offset.
    uint32_t* Row(int y) const { return reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * pitch); }
};

// The columns [xs, xe) of row centre yc whose texel coordinate u = a x + r (x a pixel centre) lies in [lo, hi).
inline void Span(double a, double r, double lo, double hi, int& xs, int& xe)
{
    // The coordinate is constant along the row, so the row is either wholly inside or wholly
    // outside; xe = xs marks it empty.
    if (std::fabs(a) < 1e-12) {
        if (r < lo || r >= hi) {
            xe = xs;
        }
        return;
    }
    double x0 = (lo - r) / a;
    double x1 = (hi - r) / a;
    if (x0 > x1) {
        std::swap(x0, x1);
    }
    // Only ever narrows the range passed in, so calling it for u and then for v leaves the columns
    // valid for both. With a = 2, r = -20 and limits 0 to 40, x0 = 10 and x1 = 30, which gives
    // columns 10 to 29.
    xs = std::max(xs, static_cast<int>(std::ceil(x0 - 0.5)));
    xe = std::min(xe, static_cast<int>(std::ceil(x1 - 0.5)));
}


#ifdef SOFT_RASTER_AVX2
bool HasAvx2()
{
    // The processor is asked once, while the switch is looked at on each call and so takes effect
    // without a restart.
    static const bool has = __builtin_cpu_supports("avx2");
    return has && vectorUnits;
}

// x / 255 rounded per 16-bit lane, 128 already added to x.
__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x)
{
    // Nothing overflows a lane: 255 * 255 + 128 is 65153, and adding its upper byte, 254, makes
    // 65407.
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// Eight pixels at a time of a row that reads one blended texel row: the same integer steps as the
// scalar loop, so the result is the same to the bit. Returns how many pixels it drew (a multiple of 8).
__attribute__((target("avx2"))) int RowAvx2(uint32_t* out, int count, const uint32_t* row, int64_t fu, int64_t dfu,
                                            int ixMin, int ixMax, const Tint& tint, bool opaque)
{
    // The scalar loop holds positions in 64 bits, the lanes here in 32. Rows whose positions or
    // step might not fit are refused by returning 0, as are those under 8 pixels, and the caller
    // then draws them one by one.
    int64_t last = fu + dfu * count;
    if (count < 8 || fu < INT_MIN / 2 || fu > INT_MAX / 2 || last < INT_MIN / 2 || last > INT_MAX / 2 ||
        dfu > INT_MAX / 16 || dfu < INT_MIN / 16) {
        return 0;
    }
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // Lane k starts k pixels along, at fu + k * dfu, so each round moves every lane on by eight
    // steps.
    __m256i vfu = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(fu)),
                                   _mm256_mullo_epi32(lanes, _mm256_set1_epi32(static_cast<int>(dfu))));
    const __m256i step = _mm256_set1_epi32(static_cast<int>(dfu * 8));
    const __m256i lo = _mm256_set1_epi32(ixMin);
    const __m256i hi = _mm256_set1_epi32(ixMax);
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i m = _mm256_set1_epi32(0x00FF00FF);
    const __m256i high = _mm256_set1_epi32(static_cast<int>(0xFF00FF00u));
    const __m256i byte = _mm256_set1_epi32(255);
    const __m256i w256 = _mm256_set1_epi32(0x01000100);
    const __m256i half = _mm256_set1_epi32(0x00800080);
    const __m256i tintRb = _mm256_set1_epi32(static_cast<int>((tint.r << 16) | tint.b));
    const __m256i tintAg = _mm256_set1_epi32(static_cast<int>((tint.a << 16) | tint.g));
    int n = 0;
    for (; n + 8 <= count; n += 8, vfu = _mm256_add_epi32(vfu, step)) {
        // The arithmetic shift rounds down for negative positions too. Both indices are clamped
        // before the gather, which would otherwise read outside the row.
        __m256i ix = _mm256_srai_epi32(vfu, 16);
        __m256i i0 = _mm256_min_epi32(_mm256_max_epi32(ix, lo), hi);
        __m256i i1 = _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(ix, one), lo), hi);
        __m256i w = _mm256_and_si256(_mm256_srli_epi32(vfu, 8), byte);
        // The weight is copied into both halves of the lane so that one 16-bit multiplication
        // serves two channels.
        __m256i w16 = _mm256_or_si256(w, _mm256_slli_epi32(w, 16));
        __m256i iw16 = _mm256_sub_epi16(w256, w16);
        __m256i a = _mm256_i32gather_epi32(reinterpret_cast<const int*>(row), i0, 4);
        __m256i b = _mm256_i32gather_epi32(reinterpret_cast<const int*>(row), i1, 4);
        __m256i rb = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(a, m), iw16),
                                      _mm256_mullo_epi16(_mm256_and_si256(b, m), w16));
        __m256i ag = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi32(a, 8), m), iw16),
                                      _mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi32(b, 8), m), w16));
        // As in Lerp, the alpha and green products are already one byte up and only lose their
        // fraction.
        __m256i c = _mm256_or_si256(_mm256_srli_epi16(rb, 8), _mm256_and_si256(ag, high));
        if (!tint.plain) {
            __m256i crb = Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(c, m), tintRb), half));
            __m256i cag = Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi32(c, 8), m), tintAg), half));
            c = _mm256_or_si256(crb, _mm256_slli_epi32(cag, 8));
        }
        __m256i* at = reinterpret_cast<__m256i*>(out + n);
        if (opaque) {
            _mm256_storeu_si256(at, c);
            continue;
        }
        // Blends without the branches of Put, to the same result: alpha 255 makes ia 0 and wipes
        // out the destination, and alpha 0 makes ia 255 and keeps it.
        __m256i ia = _mm256_sub_epi32(byte, _mm256_srli_epi32(c, 24));
        __m256i ia16 = _mm256_or_si256(ia, _mm256_slli_epi32(ia, 16));
        __m256i d = _mm256_loadu_si256(at);
        __m256i drb = Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(d, m), ia16), half));
        __m256i dag = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi32(d, 8), m), ia16), half);
        dag = _mm256_and_si256(_mm256_add_epi16(dag, _mm256_srli_epi16(dag, 8)), high);
        _mm256_storeu_si256(at, _mm256_add_epi32(c, _mm256_or_si256(drb, dag)));
    }
    return n;
}
#endif

// Draws rows y0 to y1, which must lie within the box. Each row first finds its columns, then steps
// through the texture in 16.16 fixed point with bilinear filtering, choosing the cheapest loop
// that fits the row.
void DrawQuadRows(const Target& t, const SoftRaster::Box& box, int y0, int y1, const art::Texels& tex, const Tint& tint,
                  double ua, double ub, double uc, double va, double vb, double vc, double umin, double umax,
                  double vmin, double vmax)
{
    const int w = tex.width;
    const int h = tex.height;
    // First and last texel that may be read: a range of 16 to 32 gives 16 to 31, further limited
    // to the texture itself.
    const int ixMin = std::max(0, static_cast<int>(std::floor(umin)));
    const int ixMax = std::min(w - 1, static_cast<int>(std::ceil(umax)) - 1);
    const int iyMin = std::max(0, static_cast<int>(std::floor(vmin)));
    const int iyMax = std::min(h - 1, static_cast<int>(std::ceil(vmax)) - 1);
    if (ixMax < ixMin || iyMax < iyMin) {
        return;
    }
    const uint32_t* px = tex.pixels.data();
    const int64_t dfu = std::llround(ua * 65536.0);
    const int64_t dfv = std::llround(va * 65536.0);
    const bool opaque = tex.opaque && tint.a == 255;
    for (int y = y0; y < y1; ++y) {
        double yc = y + 0.5;
        double ru = ub * yc + uc;
        double rv = vb * yc + vc;
        int xs = box.x0;
        int xe = box.x1;
        Span(ua, ru, umin, umax, xs, xe);
        Span(va, rv, vmin, vmax, xs, xe);
        if (xe <= xs) {
            continue;
        }
        double xc = xs + 0.5;
        // Texel centres lie at halves, so 0.5 comes off before splitting into index and weight. A
        // pixel that sees u = 1 is at 0.5, or 32768: index 0 and weight 128, an even mix of texels
        // 0 and 1. At -0.5 the index is -1, which the clamps bring back to the edge texel.
        int64_t fu = std::llround((ua * xc + ru - 0.5) * 65536.0);
        int64_t fv = std::llround((va * xc + rv - 0.5) * 65536.0);
        uint32_t* out = t.Row(y);
        // True for unturned quads, where v does not change along a row.
        if (dfv == 0) {
            // The row reads one pair of texel rows: blend them once into a row of their own.
            int iy = static_cast<int>(fv >> 16);
            uint32_t wy = static_cast<uint32_t>((fv >> 8) & 255);
            const uint32_t* r0 = px + static_cast<size_t>(std::clamp(iy, iyMin, iyMax)) * w;
            const uint32_t* r1 = px + static_cast<size_t>(std::clamp(iy + 1, iyMin, iyMax)) * w;
            // One texel per pixel and no fraction either way: filtering would return the texel
            // itself, so it is skipped.
            if (dfu == 65536 && (fu & 0xFFFF) == 0 && wy == 0) {
                // Texel for pixel.
                int ix = static_cast<int>(fu >> 16);
                for (int x = xs; x < xe; ++x, ++ix) {
                    uint32_t c = tint.Apply(r0[std::clamp(ix, ixMin, ixMax)]);
                    if (opaque) {
                        out[x] = c;
                    } else {
                        Put(out[x], c);
                    }
                }
                continue;
            }
            const uint32_t* row = r0;
            if (wy != 0 && r0 != r1) {
                int64_t last = fu + dfu * (xe - 1 - xs);
                // Only the texels this row will read are blended; the + 1 takes in the right-hand
                // neighbour of the furthest one. Min and max are needed because a mirrored quad
                // steps backwards.
                int lo = std::clamp(static_cast<int>(std::min(fu, last) >> 16), ixMin, ixMax);
                int hi = std::clamp(static_cast<int>(std::max(fu, last) >> 16) + 1, ixMin, ixMax);
                // Each thread needs its own buffer, as bands are drawn at the same time. It is
                // indexed by texel column like r0, so the loops below can read either one.
                thread_local std::vector<uint32_t> blended;
                if (blended.size() < static_cast<size_t>(w)) {
                    blended.resize(static_cast<size_t>(w));
                }
                for (int i = lo; i <= hi; ++i) {
                    blended[static_cast<size_t>(i)] = Lerp(r0[i], r1[i], wy);
                }
                row = blended.data();
            }
#ifdef SOFT_RASTER_AVX2
            if (HasAvx2()) {
                int done = RowAvx2(out + xs, xe - xs, row, fu, dfu, ixMin, ixMax, tint, opaque);
                // Moves past what is drawn so that the scalar loops finish the rest: of 21 pixels,
                // 16 are done here and 5 remain.
                xs += done;
                fu += dfu * done;
            }
#endif
            if (opaque && tint.plain) {
                for (int x = xs; x < xe; ++x, fu += dfu) {
                    int ix = static_cast<int>(fu >> 16);
                    uint32_t wx = static_cast<uint32_t>((fu >> 8) & 255);
                    out[x] = Lerp(row[std::clamp(ix, ixMin, ixMax)], row[std::clamp(ix + 1, ixMin, ixMax)], wx);
                }
                continue;
            }
            for (int x = xs; x < xe; ++x, fu += dfu) {
                int ix = static_cast<int>(fu >> 16);
                uint32_t wx = static_cast<uint32_t>((fu >> 8) & 255);
                uint32_t c = tint.Apply(Lerp(row[std::clamp(ix, ixMin, ixMax)], row[std::clamp(ix + 1, ixMin, ixMax)], wx));
                if (opaque) {
                    out[x] = c;
                } else {
                    Put(out[x], c);
                }
            }
            continue;
        }
        for (int x = xs; x < xe; ++x, fu += dfu, fv += dfv) {
            int ix = static_cast<int>(fu >> 16);
            int iy = static_cast<int>(fv >> 16);
            uint32_t wx = static_cast<uint32_t>((fu >> 8) & 255);
            uint32_t wy = static_cast<uint32_t>((fv >> 8) & 255);
            int x0 = std::clamp(ix, ixMin, ixMax);
            int x1 = std::clamp(ix + 1, ixMin, ixMax);
            const uint32_t* r0 = px + static_cast<size_t>(std::clamp(iy, iyMin, iyMax)) * w;
            const uint32_t* r1 = px + static_cast<size_t>(std::clamp(iy + 1, iyMin, iyMax)) * w;
            // A turned quad changes texel rows from pixel to pixel, so all four neighbours are
            // blended each time, first along u and then along v.
            uint32_t c = Lerp(Lerp(r0[x0], r0[x1], wx), Lerp(r1[x0], r1[x1], wx), wy);
            c = tint.Apply(c);
            if (opaque) {
                out[x] = c;
            } else {
                Put(out[x], c);
            }
        }
    }
}

inline float Edge(const SDL_FPoint& a, const SDL_FPoint& b, float px, float py)
{
    // Twice the signed area of the triangle a, b, p; the sign tells on which side of the edge the
    // point lies.
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

void DrawTriangleRows(const Target& t, const SoftRaster::Box& box, int y0, int y1, const art::Texels* tex,
                      const SDL_Vertex* v)
{
    float area = Edge(v[0].position, v[1].position, v[2].position.x, v[2].position.y);
    if (std::fabs(area) < 1e-6f) {
        return;
    }
    float minX = std::min({v[0].position.x, v[1].position.x, v[2].position.x});
    float maxX = std::max({v[0].position.x, v[1].position.x, v[2].position.x});
    float minY = std::min({v[0].position.y, v[1].position.y, v[2].position.y});
    float maxY = std::max({v[0].position.y, v[1].position.y, v[2].position.y});
    int xs = std::max(box.x0, static_cast<int>(std::floor(minX)));
    int xe = std::min(box.x1, static_cast<int>(std::ceil(maxX)));
    int ys = std::max(y0, static_cast<int>(std::floor(minY)));
    int ye = std::min(y1, static_cast<int>(std::ceil(maxY)));
    // Dividing by the signed area makes the weights positive inside for either winding, so the
    // vertex order does not matter.
    float inv = 1.0f / area;
    for (int y = ys; y < ye; ++y) {
        uint32_t* out = t.Row(y);
        float py = y + 0.5f;
        for (int x = xs; x < xe; ++x) {
            float pxc = x + 0.5f;
            // Each weight belongs to the vertex opposite the edge measured. For (0, 0), (4, 0),
            // (0, 4) the area is 16, and the pixel centre (0.5, 0.5) gets 12 / 16 = 0.75, 2 / 16 =
            // 0.125 and the remaining 0.125.
            float b0 = Edge(v[1].position, v[2].position, pxc, py) * inv;
            float b1 = Edge(v[2].position, v[0].position, pxc, py) * inv;
            float b2 = 1.0f - b0 - b1;
            if (b0 < 0 || b1 < 0 || b2 < 0) {
                continue;
            }
            auto mix = [&](uint8_t SDL_Color::*ch) {
                return static_cast<uint32_t>(std::clamp(b0 * (v[0].color.*ch) + b1 * (v[1].color.*ch) +
                                                            b2 * (v[2].color.*ch) + 0.5f,
                                                        0.0f, 255.0f));
            };
            SDL_Color colour{static_cast<uint8_t>(mix(&SDL_Color::r)), static_cast<uint8_t>(mix(&SDL_Color::g)),
                             static_cast<uint8_t>(mix(&SDL_Color::b)), static_cast<uint8_t>(mix(&SDL_Color::a))};
            // Vertex colours are interpolated with straight alpha and premultiplied only here.
            Tint tint = Tint::Of(colour);
            // Without texels an opaque white pixel stands in, so the tint alone gives the colour.
            uint32_t c = 0xFFFFFFFFu;
            if (tex != nullptr) {
                // Texture coordinates of vertices are fractions of the texture, unlike those of
                // quads, which are in texels; hence the scaling and the clamping to the whole
                // texture.
                float u = (b0 * v[0].tex_coord.x + b1 * v[1].tex_coord.x + b2 * v[2].tex_coord.x) * tex->width - 0.5f;
                float w = (b0 * v[0].tex_coord.y + b1 * v[1].tex_coord.y + b2 * v[2].tex_coord.y) * tex->height - 0.5f;
                int64_t fu = std::llround(u * 65536.0f);
                int64_t fv = std::llround(w * 65536.0f);
                int ix = static_cast<int>(fu >> 16);
                int iy = static_cast<int>(fv >> 16);
                uint32_t wx = static_cast<uint32_t>((fu >> 8) & 255);
                uint32_t wy = static_cast<uint32_t>((fv >> 8) & 255);
                int x0 = std::clamp(ix, 0, tex->width - 1);
                int x1 = std::clamp(ix + 1, 0, tex->width - 1);
                const uint32_t* r0 = tex->pixels.data() + static_cast<size_t>(std::clamp(iy, 0, tex->height - 1)) * tex->width;
                const uint32_t* r1 = tex->pixels.data() + static_cast<size_t>(std::clamp(iy + 1, 0, tex->height - 1)) * tex->width;
                c = Lerp(Lerp(r0[x0], r0[x1], wx), Lerp(r1[x0], r1[x1], wx), wy);
            }
            Put(out[x], tint.Apply(c));
        }
    }
}

} // namespace

// Only reads the commands and writes only rows y0 to y1, so different bands can be drawn at the
// same time without locks.
void SoftRaster::DrawBand(int y0, int y1)
{
    Target t{static_cast<uint8_t*>(target->pixels), target->pitch};
    // Whatever lies under the last command that covers the whole band with opaque pixels is never seen.
    size_t start = 0;
    // Searched from the end so that the latest such command wins. If there is none, drawing starts
    // at the first command, over what the surface already holds.
    for (size_t i = commands.size(); i-- > 0;) {
        const Command& c = commands[i];
        if (c.covers && c.box.x0 <= screen.x0 && c.box.x1 >= screen.x1 && c.box.y0 <= y0 && c.box.y1 >= y1) {
            start = i;
            break;
        }
    }
    for (size_t i = start; i < commands.size(); ++i) {
        const Command& c = commands[i];
        int ys = std::max(y0, c.box.y0);
        int ye = std::min(y1, c.box.y1);
        if (ye <= ys) {
            continue;
        }
        switch (c.kind) {
        case Command::Kind::CLEAR:
            for (int y = ys; y < ye; ++y) {
                std::fill(t.Row(y) + c.box.x0, t.Row(y) + c.box.x1, c.colour);
            }
            break;
        case Command::Kind::FILL:
            for (int y = ys; y < ye; ++y) {
                uint32_t* row = t.Row(y);
                for (int x = c.box.x0; x < c.box.x1; ++x) {
                    Put(row[x], c.colour);
                }
            }
            break;
        case Command::Kind::MODULATE: {
            uint32_t mr = (c.colour >> 16) & 255, mg = (c.colour >> 8) & 255, mb = c.colour & 255;
            for (int y = ys; y < ye; ++y) {
                uint32_t* row = t.Row(y);
                for (int x = c.box.x0; x < c.box.x1; ++x) {
                    uint32_t p = row[x];
                    // The destination keeps its alpha byte. A channel of 200 with a factor of 128
                    // becomes 100.
                    row[x] = (p & 0xFF000000u) | (Div255(((p >> 16) & 255) * mr) << 16) |
                             (Div255(((p >> 8) & 255) * mg) << 8) | Div255((p & 255) * mb);
                }
            }
            break;
        }
        case Command::Kind::QUAD:
            DrawQuadRows(t, c.box, ys, ye, *c.texels, c.tint, c.ua, c.ub, c.uc, c.va, c.vb, c.vc, c.umin, c.umax, c.vmin,
                         c.vmax);
            break;
        case Command::Kind::TRIANGLES:
            for (int i = 0; i + 2 < c.count; i += 3) {
                DrawTriangleRows(t, c.box, ys, ye, c.texels.get(), vertices.data() + c.first + i);
            }
            break;
        }
    }
}

void SoftRaster::Worker()
{
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex);
            // Comparing run numbers ignores spurious wake-ups and still catches a run announced
            // before this thread began to wait.
            wake.wait(lock, [&] { return stopping || generation != seen; });
            if (stopping) {
                return;
            }
            seen = generation;
        }
        // The atomic counter hands out each band index once, so a thread that gets easy bands
        // simply takes more of them.
        for (int b = nextBand.fetch_add(1); b < bandCount; b = nextBand.fetch_add(1)) {
            DrawBand(b * bandHeight, std::min(screen.y1, (b + 1) * bandHeight));
        }
        {
            std::lock_guard lock(mutex);
            // Run sleeps until this reaches 0, so only the helper that brings it there needs to
            // wake it.
            if (--busy == 0) {
                done.notify_all();
            }
        }
    }
}

void SoftRaster::Run()
{
    if (target == nullptr) {
        return;
    }
    SDL_LockSurface(target);
    int rows = screen.y1;
    // Small pictures are drawn here alone, without waking the helpers.
    if (workers.empty() || rows < 64) {
        DrawBand(0, rows);
    } else {
        int threads = static_cast<int>(workers.size()) + 1;
        // About four bands per thread evens out rows of unequal cost, and none is planned under 16
        // rows. For 1080 rows and 4 threads the height is 1095 / 16 = 68, which makes 16 bands,
        // the last one 60 rows high.
        bandHeight = std::max(16, (rows + threads * 4 - 1) / (threads * 4));
        bandCount = (rows + bandHeight - 1) / bandHeight;
        nextBand.store(0);
        {
            // The band sizes and the counter are set before this lock. Helpers take the same mutex
            // before reading them, so they see the new values.
            std::lock_guard lock(mutex);
            busy = static_cast<int>(workers.size());
            ++generation;
        }
        wake.notify_all();
        for (int b = nextBand.fetch_add(1); b < bandCount; b = nextBand.fetch_add(1)) {
            DrawBand(b * bandHeight, std::min(rows, (b + 1) * bandHeight));
        }
        std::unique_lock lock(mutex);
        // The counter running out does not mean the bands are finished. Helpers may still be
        // reading the commands and writing pixels, so neither unlocking nor clearing may come
        // earlier.
        done.wait(lock, [&] { return busy == 0; });
    }
    SDL_UnlockSurface(target);
    commands.clear();
    vertices.clear();
    target = nullptr;
}

} // namespace engine
