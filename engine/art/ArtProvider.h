#pragma once
// Makes every sprite by name from the catalogue's recipes and hands them to renderers: pixels always
// (headless too), textures only once a renderer is set. A missing name gets a visible placeholder and
// one log line.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/art/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class BackgroundJob;
}

namespace engine::art {

class ArtProvider {
public:
    static ArtProvider& Instance();

    // Makes every catalogue sprite now (start-up), so that no frame pays for it later.
    void BuildAll();
    // The sprite of that name, made on first use; never null (a placeholder for unknown names).
    const Sprite& Get(std::string_view name);
    bool Exists(std::string_view name) const;

    // Textures are made lazily per sprite for this renderer; setting another renderer (or null)
    // frees the old ones.
    void SetRenderer(SDL_Renderer* renderer);
    SDL_Renderer* Renderer() const { return renderer; }
    SDL_Texture* Texture(const Sprite& sprite);
    // The sprite's shape in plain white (colour-modulated by the drawer): silhouette drawing.
    SDL_Texture* SilhouetteTexture(const Sprite& sprite);

    // A sprite of that name made of a picture (a downloaded photo, say) rather than a recipe; a later
    // call replaces it, its textures included. It wins over a catalogue recipe of the same name.
    const Sprite& SetPicture(const std::string& name, SurfacePtr surface, float pixelsPerUnit = 100);
    bool HasPicture(std::string_view name) const { return pictures.find(name) != pictures.end(); }

    // Makes a sprite from a recipe without the catalogue (tests, one-off pictures).
    static Sprite Make(const std::string& name, const SpriteRecipe& recipe);
    // Starts making these catalogue sprites on worker threads (their emoji are rendered here first),
    // so that a later Get finds them made instead of making them in that frame. Names already made,
    // already under way or without a recipe are skipped.
    void Prefetch(const std::vector<std::string>& names);
    // Frees everything (tests, shutdown).
    void Clear();

    ~ArtProvider();

private:
    ArtProvider() = default;
    void DropTextures();
    // Make with the emoji pictures given (by their text) instead of asking the emoji painter.
    static Sprite MakeWith(const std::string& name, const SpriteRecipe& recipe,
                           const std::map<std::string, SurfacePtr>* emoji);
    // Takes in a prefetched sprite of that name, waiting for it (or making it here) if need be.
    void CollectPrefetched(std::string_view name);

    struct Made {
        std::unique_ptr<Sprite> sprite;
        uint64_t version = 0;
    };
    std::map<std::string, Made, std::less<>> sprites;
    std::map<const Sprite*, SDL_Texture*> textures;
    std::map<const Sprite*, SDL_Texture*> silhouettes;
    std::set<std::string, std::less<>> reportedMissing;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> pictures;
    // The picture a name last replaced stays alive: a drawer may still hold it within this frame. One
    // per name, so a picture set again and again (each opening of a window) does not pile up.
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> replacedPictures;
    std::unique_ptr<Sprite> placeholder;
    struct Prefetched {
        std::shared_ptr<BackgroundJob> job;
        std::shared_ptr<std::unique_ptr<Sprite>> result;
        uint64_t version = 0;
    };
    std::map<std::string, Prefetched, std::less<>> prefetched;
    SDL_Renderer* renderer = nullptr;
};

} // namespace engine::art
