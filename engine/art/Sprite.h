#pragma once
// One picture made by the art provider: its pixels (always), its texture (only once a renderer exists),
// its world size and its nine-slice border.

#include <string>

#include "engine/art/SpriteRecipe.h"
#include "engine/art/Surface.h"

struct SDL_Texture;

namespace engine::art {

struct Sprite {
    std::string name;
    SurfacePtr surface;
    int width = 0;
    int height = 0;
    float pixelsPerUnit = 100;
    SliceBorder border;
    bool placeholder = false;

    float WorldWidth() const { return width / pixelsPerUnit; }
    float WorldHeight() const { return height / pixelsPerUnit; }
};

} // namespace engine::art
