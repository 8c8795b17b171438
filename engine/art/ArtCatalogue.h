#pragma once
// The one catalogue of sprite names and the recipes that make them. The engine registers its basic
// shapes here; each game subsystem adds its own names at start-up with Add.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/art/SpriteRecipe.h"

namespace engine::art {

class ArtCatalogue {
public:
    // Adds or replaces a recipe. A sprite already made from the old recipe is remade on next use.
    static void Add(const std::string& name, const SpriteRecipe& recipe);
    static const SpriteRecipe* Find(std::string_view name);
    static std::vector<std::string> Names();
    // Bumped on every Add, so the provider knows which sprites to remake.
    static uint64_t Version(std::string_view name);

private:
    struct Entry {
        SpriteRecipe recipe;
        uint64_t version = 0;
    };
    static std::map<std::string, Entry, std::less<>>& Entries();
};

} // namespace engine::art
