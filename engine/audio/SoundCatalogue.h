#pragma once
// The one catalogue of clip names and the recipes that make them. The engine registers a small set
// of generic sounds and two music loops; the game adds its own names at start-up with Add.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace engine::audio {

class SoundCatalogue {
public:
    static void Add(const std::string& name, const SoundRecipe& recipe);
    static const SoundRecipe* Find(std::string_view name);
    static std::vector<std::string> Names();
    static uint64_t Version(std::string_view name);

private:
    struct Entry {
        SoundRecipe recipe;
        uint64_t version = 0;
    };
    static std::map<std::string, Entry, std::less<>>& Entries();
};

} // namespace engine::audio
