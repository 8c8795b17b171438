/*
 * Holds one process-wide map from sprite names to recipes, each with a version number. The map is
 * filled with the basic shapes on first use, whichever function comes first; Add then inserts or
 * overwrites entries and raises their version. Find, Version and Names read the same map, and a
 * caller that keeps a version beside what it made can tell later that the recipe has changed.
 */
#include "engine/art/ArtCatalogue.h"

namespace engine::art {

namespace {

// The engine's own shapes, shared by every screen.
void AddBasics(std::map<std::string, SpriteRecipe>& out)
{
    out["white"] = SpriteRecipe::Gradient(8, 8, Fill(Palette::WHITE));
    out["panel"] = SpriteRecipe::Panel(160, 160, Fill(Palette::PANEL, Palette::PANEL_SHADE), Palette::FRAME);
    out["panel_plain"] = SpriteRecipe::Panel(160, 160, Fill(Palette::PANEL), Palette::CLEAR, 0);
    out["button_green"] = SpriteRecipe::Button(160, 80, Palette::GREEN, Palette::GREEN_DARK);
    out["button_blue"] = SpriteRecipe::Button(160, 80, Palette::BLUE, Palette::BLUE_DARK);
    out["button_orange"] = SpriteRecipe::Button(160, 80, Palette::ORANGE, Palette::ORANGE_DARK);
    out["button_red"] = SpriteRecipe::Button(160, 80, Palette::RED, Palette::RED_DARK);
    out["circle"] = SpriteRecipe::Circle(128, Fill(Palette::WHITE));
    out["circle_soft"] = SpriteRecipe::Circle(64, Fill(Palette::WHITE.WithAlpha(160)));
    out["badge"] = SpriteRecipe::Circle(64, Fill(Palette::RED), Palette::WHITE, 4);
    out["star"] = SpriteRecipe::Star(128, Fill(Palette::YELLOW, Palette::GOLD), Palette::GOLD_DARK, 5);
    out["star_empty"] = SpriteRecipe::Star(128, Fill(Palette::PANEL_SHADE), Palette::FRAME.WithAlpha(120), 5);
    out["bar_back"] = SpriteRecipe::Bar(200, 32, Fill(Palette::INK.WithAlpha(120)), Palette::WHITE, 3);
    out["bar_fill"] = SpriteRecipe::Bar(200, 32, Fill(Palette::YELLOW, Palette::ORANGE));
    out["gradient_sky"] = SpriteRecipe::Gradient(16, 128, Fill(Palette::SKY_TOP, Palette::SKY_BOTTOM));
    out["gradient_grass"] = SpriteRecipe::Gradient(16, 128, Fill(Palette::GRASS_TOP, Palette::GRASS_BOTTOM));
    out["particle"] = SpriteRecipe::Circle(32, Fill(Palette::WHITE));
    // Across a ribbon: clear at both edges, solid in the middle.
    SpriteRecipe ribbon = SpriteRecipe::Gradient(4, 16, Fill(Palette::WHITE.WithAlpha(0), Palette::WHITE));
    // The gradient is confined to the top half, y 0 to 8, rising to solid; the second layer fills
    // y 8 to 16 and falls back to clear.
    ribbon.layers[0].rect = {0, 0, 4, 8};
    engine::art::SpriteLayer lower;
    lower.rect = {0, 8, 4, 8};
    lower.radius = 0;
    lower.fill = Fill(Palette::WHITE, Palette::WHITE.WithAlpha(0));
    ribbon.Add(lower);
    out["trail_soft"] = ribbon;
    SpriteRecipe spark = SpriteRecipe::Star(48, Fill(Palette::WHITE));
    spark.layers[0].inner = 0.3f;
    spark.layers[0].points = 4;
    out["spark"] = spark;
}

} // namespace

std::map<std::string, ArtCatalogue::Entry, std::less<>>& ArtCatalogue::Entries()
{
    // A function-local static is built on the first call, so Add works even from another file's
    // static initialisers.
    static std::map<std::string, Entry, std::less<>> entries = [] {
        std::map<std::string, SpriteRecipe> basics;
        AddBasics(basics);
        std::map<std::string, Entry, std::less<>> out;
        for (auto& [name, recipe] : basics) {
            // Basics start at version 1, because Version returns 0 for an unknown name.
            out[name] = Entry{recipe, 1};
        }
        return out;
    }();
    return entries;
}

void ArtCatalogue::Add(const std::string& name, const SpriteRecipe& recipe)
{
    // A new name is created here with version 0 and leaves with 1; replacing a basic shape for the
    // first time takes it from 1 to 2.
    auto& entry = Entries()[name];
    entry.recipe = recipe;
    ++entry.version;
}

// The pointer stays valid as entries are added, since map nodes do not move, but Add on the same
// name overwrites the recipe it points to.
const SpriteRecipe* ArtCatalogue::Find(std::string_view name)
{
    auto& entries = Entries();
    auto it = entries.find(name);
    return it == entries.end() ? nullptr : &it->second.recipe;
}

uint64_t ArtCatalogue::Version(std::string_view name)
{
    auto& entries = Entries();
    auto it = entries.find(name);
    return it == entries.end() ? 0 : it->second.version;
}

std::vector<std::string> ArtCatalogue::Names()
{
    std::vector<std::string> names;
    for (auto& [name, entry] : Entries()) {
        names.push_back(name);
    }
    return names;
}

} // namespace engine::art
