/*
 * Turns catalogue recipes into sprites by painting their layers on a Canvas, and caches the
 * sprites and their textures. Get looks first at the pictures given by SetPicture, then takes in a
 * prefetched result, then uses a made sprite if its version matches the catalogue's, and otherwise
 * makes it on the spot. Prefetch does the same painting on worker threads, and Get picks the
 * result up through CollectPrefetched. Both texture maps are keyed by sprite address, so a
 * sprite's textures are removed before the sprite is replaced or freed.
 */
#include "engine/art/ArtProvider.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "engine/art/ArtCatalogue.h"
#include "engine/art/Canvas.h"
#include "engine/art/EmojiPainter.h"
#include "engine/art/SoftTexels.h"
#include "engine/core/BackgroundJob.h"
#include "engine/core/Log.h"

namespace engine::art {

ArtProvider& ArtProvider::Instance()
{
    static ArtProvider provider;
    return provider;
}

ArtProvider::~ArtProvider()
{
    // The renderer may be gone at static destruction; textures die with it.
    textures.clear();
    silhouettes.clear();
}

Sprite ArtProvider::Make(const std::string& name, const SpriteRecipe& recipe) { return MakeWith(name, recipe, nullptr); }

// Paints the layers in order, later ones over earlier ones. With an emoji map given it never calls
// the emoji painter, which lets a worker thread run it.
Sprite ArtProvider::MakeWith(const std::string& name, const SpriteRecipe& recipe,
                             const std::map<std::string, SurfacePtr>* emoji)
{
    Canvas canvas(recipe.width, recipe.height);
    for (const SpriteLayer& layer : recipe.layers) {
        const RectF& r = layer.rect;
        // Shape reads feather and erase from the canvas, so each layer sets its own before it
        // draws.
        canvas.SetBrush(layer.feather, layer.erase);
        switch (layer.kind) {
        case LayerKind::ROUNDED_RECT: {
            float radius = layer.radius < 0 ? SpriteRecipe::CornerFor(r.w, r.h) : layer.radius;
            canvas.RoundedRect(r, radius, layer.fill, layer.stroke);
            break;
        }
        case LayerKind::CIRCLE:
            canvas.Circle(r.x + r.w * 0.5f, r.y + r.h * 0.5f, std::min(r.w, r.h) * 0.5f, layer.fill, layer.stroke);
            break;
        case LayerKind::STAR: {
            float outer = std::min(r.w, r.h) * 0.5f;
            // The inner radius is a share of the outer: 0.3 of an outer radius of 20 gives 6.
            canvas.Star(r.x + r.w * 0.5f, r.y + r.h * 0.5f, outer, outer * layer.inner, layer.points,
                        std::max(layer.radius, 0.0f), layer.fill, layer.stroke);
            break;
        }
        case LayerKind::TRIANGLE: {
            // Corners (apex, bottom right, bottom left); the distance is the farthest edge's, which is
            // exact near the edges where the anti-aliasing reads it.
            const float px[3] = {r.x + r.w * layer.apex, r.x + r.w, r.x};
            const float py[3] = {r.y, r.y + r.h, r.y + r.h};
            canvas.Shape(
                r,
                [&px, &py](float x, float y) {
                    // The largest of the three edge distances is negative only when the point is
                    // behind every edge, that is, inside.
                    float d = -1e9f;
                    for (int i = 0; i < 3; ++i) {
                        float ex = px[(i + 1) % 3] - px[i];
                        float ey = py[(i + 1) % 3] - py[i];
                        float len = std::sqrt(ex * ex + ey * ey);
                        // A box of zero width has a bottom edge of zero length, which would divide
                        // by zero.
                        if (len <= 0) {
                            continue;
                        }
                        // Clockwise on screen (y down): the cross product is positive outside.
                        d = std::max(d, ((x - px[i]) * ey - (y - py[i]) * ex) / len);
                    }
                    return d;
                },
                layer.fill, layer.stroke);
            break;
        }
        case LayerKind::EMOJI: {
            SurfacePtr picture;
            if (emoji != nullptr) {
                auto found = emoji->find(layer.emoji);
                picture = found != emoji->end() ? found->second : nullptr;
            } else {
                picture = EmojiPainter::Instance().Render(layer.emoji);
            }
            if (picture) {
                // Keep the glyph's aspect, centred in the layer's box.
                float scale = std::min(r.w / picture->w, r.h / picture->h);
                // A 64 by 64 picture in a 100 by 50 box is scaled by 0.78 to 50 by 50 and starts
                // 25 in from the left.
                float w = picture->w * scale;
                float h = picture->h * scale;
                canvas.Picture(picture.get(), {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h}, layer.tint);
            } else {
                // No font: a soft disc keeps the picture's place visible.
                canvas.Circle(r.x + r.w * 0.5f, r.y + r.h * 0.5f, std::min(r.w, r.h) * 0.45f,
                              Fill(Palette::MAGENTA));
            }
            break;
        }
        }
    }
    Sprite sprite;
    sprite.name = name;
    sprite.surface = canvas.Surface();
    sprite.width = recipe.width;
    sprite.height = recipe.height;
    sprite.pixelsPerUnit = recipe.pixelsPerUnit > 0 ? recipe.pixelsPerUnit : 100;
    sprite.border = recipe.border;
    return sprite;
}

void ArtProvider::BuildAll()
{
    for (const std::string& name : ArtCatalogue::Names()) {
        Get(name);
    }
}

bool ArtProvider::Exists(std::string_view name) const
{
    return ArtCatalogue::Find(name) != nullptr;
}

const Sprite& ArtProvider::SetPicture(const std::string& name, SurfacePtr surface, float pixelsPerUnit)
{
    auto sprite = std::make_unique<Sprite>();
    sprite->name = name;
    // The size is read before the surface is moved into the sprite; a null surface gives a 0 by 0
    // sprite.
    sprite->width = surface ? surface->w : 0;
    sprite->height = surface ? surface->h : 0;
    sprite->surface = std::move(surface);
    sprite->pixelsPerUnit = pixelsPerUnit;
    auto it = pictures.find(name);
    if (it != pictures.end()) {
        // The old sprite's textures go now, while its address still identifies them.
        for (auto* cache : {&textures, &silhouettes}) {
            auto t = cache->find(it->second.get());
            if (t != cache->end()) {
                if (t->second != nullptr)
                    SoftTexels::Destroy(t->second);
                cache->erase(t);
            }
        }
        // Overwriting the slot frees the picture replaced the time before, so a reference from Get
        // survives one replacement but not two.
        replacedPictures[name] = std::move(it->second);
        it->second = std::move(sprite);
        return *it->second;
    }
    return *pictures.emplace(name, std::move(sprite)).first->second;
}

void ArtProvider::Prefetch(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        const SpriteRecipe* recipe = ArtCatalogue::Find(name);
        // Kept with the job, so that CollectPrefetched can tell whether the recipe was replaced in
        // the meantime.
        uint64_t version = ArtCatalogue::Version(name);
        if (recipe == nullptr || pictures.count(name) != 0 || prefetched.count(name) != 0) {
            continue;
        }
        if (auto it = sprites.find(name); it != sprites.end() && it->second.version == version) {
            continue;
        }
        // The worker gets copies of everything it reads: the recipe and its emoji pictures (SDL may
        // touch a surface's blit state while reading it).
        auto emoji = std::make_shared<std::map<std::string, SurfacePtr>>();
        for (const SpriteLayer& layer : recipe->layers) {
            if (layer.kind == LayerKind::EMOJI && emoji->count(layer.emoji) == 0) {
                SurfacePtr picture = EmojiPainter::Instance().Render(layer.emoji);
                (*emoji)[layer.emoji] = picture ? AdoptSurface(SDL_DuplicateSurface(picture.get())) : nullptr;
            }
        }
        // Shared by the job and the prefetched entry, so the result has a home even if either goes
        // first.
        auto result = std::make_shared<std::unique_ptr<Sprite>>();
        // The recipe is captured by value because Add may overwrite the catalogue's copy while the
        // job runs.
        auto job = std::make_shared<BackgroundJob>([name, recipe = *recipe, emoji, result] {
            *result = std::make_unique<Sprite>(MakeWith(name, recipe, emoji.get()));
        });
        prefetched.emplace(name, Prefetched{job, result, version});
        WorkerPool::Shared().Submit(job);
    }
}

void ArtProvider::CollectPrefetched(std::string_view name)
{
    auto p = prefetched.find(name);
    if (p == prefetched.end()) {
        return;
    }
    Prefetched entry = std::move(p->second);
    prefetched.erase(p);
    // After this the result may be read: the worker no longer writes to it.
    entry.job->Finish();
    if (!*entry.result || entry.version != ArtCatalogue::Version(name)) {
        return; // the recipe changed meanwhile: made again the usual way
    }
    if (auto it = sprites.find(name); it != sprites.end()) {
        // A current sprite is kept, so references already handed out stay valid.
        if (it->second.version == entry.version) {
            return;
        }
        for (auto* map : {&textures, &silhouettes}) {
            if (auto t = map->find(it->second.sprite.get()); t != map->end()) {
                if (t->second != nullptr) {
                    SoftTexels::Destroy(t->second);
                }
                map->erase(t);
            }
        }
        sprites.erase(it);
    }
    sprites.emplace(std::string(name), Made{std::move(*entry.result), entry.version});
}

const Sprite& ArtProvider::Get(std::string_view name)
{
    if (auto picture = pictures.find(name); picture != pictures.end())
        return *picture->second;
    // Taken in before the lookup below, so a finished prefetch counts as made.
    if (!prefetched.empty()) {
        CollectPrefetched(name);
    }
    uint64_t version = ArtCatalogue::Version(name);
    auto it = sprites.find(name);
    if (it != sprites.end() && it->second.version == version) {
        return *it->second.sprite;
    }
    const SpriteRecipe* recipe = ArtCatalogue::Find(name);
    if (recipe == nullptr) {
        // insert reports true only for a new name, which limits the warning to one per name until
        // Clear.
        if (reportedMissing.insert(std::string(name)).second) {
            log::Warning("Art: no sprite named \"{}\"; showing the placeholder", name);
        }
        if (!placeholder) {
            // Magenta and white checks: impossible to mistake for real art.
            SpriteRecipe checks;
            checks.width = 32;
            checks.height = 32;
            checks.pixelsPerUnit = 32;
            for (int i = 0; i < 4; ++i) {
                SpriteLayer cell;
                // i runs over the cells row by row: 0 and 3 lie on one diagonal, 1 and 2 on the
                // other.
                cell.rect = {static_cast<float>((i % 2) * 16), static_cast<float>((i / 2) * 16), 16, 16};
                cell.radius = 0;
                cell.fill = Fill(i == 0 || i == 3 ? Palette::MAGENTA : Palette::WHITE);
                checks.Add(cell);
            }
            placeholder = std::make_unique<Sprite>(Make("<missing>", checks));
            placeholder->placeholder = true;
        }
        return *placeholder;
    }
    if (it != sprites.end()) {
        // The recipe changed: drop the stale texture with the old sprite.
        for (auto* map : {&textures, &silhouettes}) {
            if (auto t = map->find(it->second.sprite.get()); t != map->end()) {
                if (t->second != nullptr) {
                    SoftTexels::Destroy(t->second);
                }
                map->erase(t);
            }
        }
        sprites.erase(it);
    }
    auto made = std::make_unique<Sprite>(Make(std::string(name), *recipe));
    // The reference is taken before the move; the sprite stays at the same heap address, so it
    // remains valid until the sprite is remade or cleared.
    Sprite& ref = *made;
    sprites.emplace(std::string(name), Made{std::move(made), version});
    return ref;
}

// The sprites stay, so Texture and SilhouetteTexture can make their textures again on the next
// call. Null entries mark failed attempts and have nothing to destroy.
void ArtProvider::DropTextures()
{
    for (auto* map : {&textures, &silhouettes}) {
        for (auto& [sprite, texture] : *map) {
            if (texture != nullptr) {
                SoftTexels::Destroy(texture);
            }
        }
        map->clear();
    }
}

SDL_Texture* ArtProvider::SilhouetteTexture(const Sprite& sprite)
{
    if (renderer == nullptr || !sprite.surface) {
        return nullptr;
    }
    auto it = silhouettes.find(&sprite);
    if (it != silhouettes.end()) {
        return it->second;
    }
    // The conversion makes a new surface, so painting it white leaves the sprite's own pixels
    // alone. Canvas expects this byte order: red, green, blue, alpha.
    SurfacePtr copy = AdoptSurface(SDL_ConvertSurfaceFormat(sprite.surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    SDL_Texture* texture = nullptr;
    if (copy) {
        Canvas canvas(copy);
        canvas.Silhouette(Palette::WHITE);
        texture = SoftTexels::Create(renderer, copy.get());
    }
    // A null is stored too, so a failure is not tried again on each draw until the textures are
    // dropped.
    silhouettes[&sprite] = texture;
    return texture;
}

void ArtProvider::SetRenderer(SDL_Renderer* r)
{
    if (r == renderer) {
        return;
    }
    // The old textures belong to the old renderer and cannot be used with another one.
    DropTextures();
    renderer = r;
}

SDL_Texture* ArtProvider::Texture(const Sprite& sprite)
{
    if (renderer == nullptr || !sprite.surface) {
        return nullptr;
    }
    auto it = textures.find(&sprite);
    if (it != textures.end()) {
        return it->second;
    }
    SDL_Texture* texture = SoftTexels::Create(renderer, sprite.surface.get());
    // Logged once: the null stored below answers later calls.
    if (texture == nullptr) {
        log::Error("Art: texture for \"{}\" failed: {}", sprite.name, SDL_GetError());
    }
    textures[&sprite] = texture;
    return texture;
}

void ArtProvider::Clear()
{
    // Jobs are cancelled first, then textures go before the sprites that key them. References from
    // Get and SetPicture end here; the renderer stays set.
    for (auto& [name, entry] : prefetched) {
        entry.job->Cancel();
    }
    prefetched.clear();
    DropTextures();
    sprites.clear();
    pictures.clear();
    replacedPictures.clear();
    placeholder.reset();
    reportedMissing.clear();
}

} // namespace engine::art
