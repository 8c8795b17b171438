#pragma once
// Renders laid-out rich text into pictures with SDL2_ttf and keeps them by content (text and style),
// so an unchanged label costs nothing per frame. Textures are made per picture once a renderer is set.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/art/Surface.h"
#include "engine/text/TextLayout.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::text {

struct RenderedText {
    art::SurfacePtr surface; // null for empty text
    int width = 0;
    int height = 0;
    LaidOutText layout;
    SDL_Texture* texture = nullptr; // owned by the renderer's cache
    ~RenderedText();
};

class TextRenderer {
public:
    static constexpr size_t CACHE_LIMIT = 512;

    static TextRenderer& Instance();

    // Never null; the same object for the same text and style while it stays in the cache.
    std::shared_ptr<RenderedText> Render(std::string_view source, const TextStyle& style);
    SDL_Texture* Texture(RenderedText& text);

    void SetRenderer(SDL_Renderer* renderer);
    void Clear();
    size_t CacheSize() const { return cache.size(); }
    uint64_t Misses() const { return misses; }

private:
    TextRenderer() = default;
    static std::shared_ptr<RenderedText> Draw(std::string_view source, const TextStyle& style);
    void DropTextures();

    struct Entry {
        std::shared_ptr<RenderedText> text;
        uint64_t lastUse = 0;
    };
    std::unordered_map<std::string, Entry> cache;
    uint64_t clock = 0;
    uint64_t misses = 0;
    SDL_Renderer* renderer = nullptr;
};

} // namespace engine::text
