/*
 * Renders a text with its style into one picture and caches it. Render looks up a key made of
 * style and text, and on a miss lets Draw lay the text out and paint it on a canvas: outlines
 * first, then glyphs, then sprites. Texture makes an SDL texture from a picture when it is first
 * asked for. The clock advances with each Render call and orders the entries by last use for
 * eviction.
 */
#include "engine/text/TextRenderer.h"

#include <algorithm>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/art/ArtProvider.h"
#include "engine/art/Canvas.h"
#include "engine/art/EmojiPainter.h"
#include "engine/art/SoftTexels.h"
#include "engine/text/RichText.h"
#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"

namespace engine::text {

RenderedText::~RenderedText()
{
    if (texture != nullptr) {
        art::SoftTexels::Destroy(texture);
    }
}

TextRenderer& TextRenderer::Instance()
{
    static TextRenderer renderer;
    return renderer;
}

std::shared_ptr<RenderedText> TextRenderer::Render(std::string_view source, const TextStyle& style)
{
    std::string key = style.Key();
    key += '\x1f';
    key += source;
    ++clock;
    auto it = cache.find(key);
    if (it != cache.end()) {
        it->second.lastUse = clock;
        return it->second.text;
    }
    ++misses;
    if (cache.size() >= CACHE_LIMIT) {
        // Drop the older half; labels in use are re-rendered on their next frame.
        std::vector<uint64_t> uses;
        for (auto& [k, e] : cache) {
            uses.push_back(e.lastUse);
        }
        std::nth_element(uses.begin(), uses.begin() + static_cast<long>(uses.size() / 2), uses.end());
        // Each call has its own clock value, so no two entries tie: of 512 entries, the 256 with a
        // lastUse below the cut go. A picture still held elsewhere outlives its entry through the
        // shared pointer.
        uint64_t cut = uses[uses.size() / 2];
        for (auto i = cache.begin(); i != cache.end();) {
            i = i->second.lastUse < cut ? cache.erase(i) : std::next(i);
        }
    }
    auto text = Draw(source, style);
    cache[key] = Entry{text, clock};
    return text;
}

std::shared_ptr<RenderedText> TextRenderer::Draw(std::string_view source, const TextStyle& style)
{
    auto out = std::make_shared<RenderedText>();
    out->layout = TextLayout::Lay(source, style);
    const LaidOutText& lay = out->layout;
    int pad = style.outline;
    out->width = lay.width + pad * 2;
    out->height = lay.height + pad * 2;
    // Text without runs gets no surface, though width and height are set; the result is cached
    // like any other.
    if (lay.runs.empty() || out->width <= 0 || out->height <= 0) {
        return out;
    }
    art::Canvas canvas(out->width, out->height);
    FontLibrary& fonts = FontLibrary::Instance();
    SDL_Color white{255, 255, 255, 255};
    // All outlines are painted before any fill, so the outline of one run can't cover the letters
    // of its neighbour.
    if (style.outline > 0) {
        for (const PlacedRun& run : lay.runs) {
            if (run.text.empty()) {
                continue;
            }
            TTF_Font* font = fonts.Get(run.bold ? FontFace::BOLD : FontFace::REGULAR, style.pixelSize);
            if (font == nullptr) {
                continue;
            }
            TTF_SetFontOutline(font, style.outline);
            art::SurfacePtr glyphs = art::AdoptSurface(TTF_RenderUTF8_Blended(font, run.text.c_str(), white));
            // The outline is a setting of the font itself, so it is reset, or later use of this
            // font would include it.
            TTF_SetFontOutline(font, 0);
            if (glyphs) {
                // An outlined glyph picture is larger by the outline on each side, so it goes at
                // the run's position without the pad. With an outline of 3, the fill goes 3 pixels
                // further right and down, into its middle.
                canvas.Picture(glyphs.get(),
                               {static_cast<float>(run.x), static_cast<float>(run.y), static_cast<float>(glyphs->w),
                                static_cast<float>(glyphs->h)},
                               style.outlineColour);
            }
        }
    }
    for (const PlacedRun& run : lay.runs) {
        if (run.text.empty()) {
            continue;
        }
        TTF_Font* font = fonts.Get(run.bold ? FontFace::BOLD : FontFace::REGULAR, style.pixelSize);
        if (font == nullptr) {
            continue;
        }
        art::SurfacePtr glyphs = art::AdoptSurface(TTF_RenderUTF8_Blended(font, run.text.c_str(), white));
        if (!glyphs) {
            continue;
        }
        art::Rgba tint = run.colour;
        if (style.gradient) {
            // The gradient multiplies the run's colour, row by row over the whole block.
            art::Canvas layer(glyphs->w, glyphs->h);
            layer.Picture(glyphs.get(), {0, 0, static_cast<float>(glyphs->w), static_cast<float>(glyphs->h)}, tint);
            SDL_Surface* s = layer.Surface().get();
            for (int y = 0; y < s->h; ++y) {
                // The position is taken over the whole block, so all lines share one gradient: in
                // a picture 101 pixels high, row 50 gives t = 0.5.
                float t = std::clamp((run.y + pad + y) / static_cast<float>(std::max(out->height - 1, 1)), 0.0f, 1.0f);
                auto mix = [t](uint8_t a, uint8_t b) { return (a + (b - a) * t) / 255.0f; };
                float gr = mix(style.gradientTop.r, style.gradientBottom.r);
                float gg = mix(style.gradientTop.g, style.gradientBottom.g);
                float gb = mix(style.gradientTop.b, style.gradientBottom.b);
                float ga = mix(style.gradientTop.a, style.gradientBottom.a);
                auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
                for (int x = 0; x < s->w; ++x) {
                    uint8_t* p = row + x * 4;
                    // With a top red of 255 and a bottom red of 55, t = 0.5 gives a factor of 155
                    // / 255, so a red of 200 becomes 121.
                    p[0] = static_cast<uint8_t>(p[0] * gr);
                    p[1] = static_cast<uint8_t>(p[1] * gg);
                    p[2] = static_cast<uint8_t>(p[2] * gb);
                    p[3] = static_cast<uint8_t>(p[3] * ga);
                }
            }
            canvas.Picture(s, {static_cast<float>(run.x + pad), static_cast<float>(run.y + pad),
                               static_cast<float>(s->w), static_cast<float>(s->h)});
        } else {
            canvas.Picture(glyphs.get(),
                           {static_cast<float>(run.x + pad), static_cast<float>(run.y + pad),
                            static_cast<float>(glyphs->w), static_cast<float>(glyphs->h)},
                           tint);
        }
    }
    for (const PlacedRun& run : lay.runs) {
        if (run.sprite.empty()) {
            continue;
        }
        SDL_Surface* picture = nullptr;
        art::SurfacePtr emoji;
        art::Rgba tint = run.colour;
        std::string_view prefix = RichText::EMOJI_PREFIX;
        if (run.sprite.rfind(prefix, 0) == 0) {
            emoji = art::EmojiPainter::Instance().Render(run.sprite.substr(prefix.size()));
            picture = emoji.get();
            tint = art::Palette::WHITE.WithAlpha(run.colour.a); // pictures keep their own colours
        } else {
            picture = art::ArtProvider::Instance().Get(run.sprite).surface.get();
        }
        if (picture == nullptr) {
            continue;
        }
        float size = static_cast<float>(run.width);
        // The height is fixed and the width follows the picture's proportions: at a size of 30, a
        // 32 by 64 picture is drawn 15 wide, 7.5 pixels in from the left of its slot.
        float h = size;
        float w = picture->h > 0 ? size * picture->w / picture->h : size;
        float top = run.y + pad + (run.height - h) * 0.5f;
        canvas.Picture(picture, {run.x + pad + (size - w) * 0.5f, top, w, h}, tint);
    }
    out->surface = canvas.Surface();
    return out;
}

// The texture is kept in the picture, whose destructor destroys it, so a caller must not do so.
// Without a renderer or a surface the result is null.
SDL_Texture* TextRenderer::Texture(RenderedText& text)
{
    if (renderer == nullptr || !text.surface) {
        return nullptr;
    }
    if (text.texture == nullptr) {
        text.texture = art::SoftTexels::Create(renderer, text.surface.get());
    }
    return text.texture;
}

// The pointers are cleared as well, so that Texture makes new ones and the destructor does not
// destroy the old ones twice.
void TextRenderer::DropTextures()
{
    for (auto& [key, entry] : cache) {
        if (entry.text->texture != nullptr) {
            art::SoftTexels::Destroy(entry.text->texture);
            entry.text->texture = nullptr;
        }
    }
}

void TextRenderer::SetRenderer(SDL_Renderer* r)
{
    if (r != renderer) {
        // Textures belong to the renderer that made them, so the cached ones go before the pointer
        // changes; the surfaces stay, ready for new textures.
        DropTextures();
        renderer = r;
    }
}

void TextRenderer::Clear()
{
    DropTextures();
    cache.clear();
}

} // namespace engine::text
