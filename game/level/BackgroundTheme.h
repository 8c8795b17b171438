#pragma once
// BackgroundTheme: the look of one level background theme, drawn by code: a sky gradient, a far and a
// near band of hills, dunes, waves, peaks or mesas, an optional landmark (pyramids, a stepped pyramid,
// geysers) and emoji props where the board leaves room. A theme's pictures are added to the art
// catalogue when the theme is first built and kept for later levels.

#include <string>
#include <vector>

#include "engine/art/Rgba.h"

namespace engine {
class GameObject;
}

// Responsibility: builds a theme's background copies and the props its decorations use.
class BackgroundTheme {
public:
    enum class Band { HILLS, DUNES, WAVES, PEAKS, MESAS };
    enum class Landmark { NONE, PYRAMIDS, STEPPED, GEYSERS, VOLCANO };

    struct Look {
        const char* name;
        engine::art::Rgba skyTop, skyBottom;
        engine::art::Rgba farTop, farBottom;
        engine::art::Rgba nearTop, nearBottom;
        Band far, near;
        Landmark landmark;
        bool sun;                        // a soft sun and drifting clouds (day themes)
        std::vector<const char*> props;  // emoji, UTF-8
    };

    // The look of a theme word; null for an unknown one.
    static const Look* Find(const std::string& theme);
    // A background copy: a rect-transform tree meant to be stretched over a backdrop canvas. Unknown
    // themes give an empty sky-coloured root.
    static engine::GameObject* Build(const std::string& theme, bool landscape);
    // The sprite name of the theme's i-th prop (wrapping), its art registered.
    static std::string PropSprite(const std::string& theme, int i);
    static int PropCount(const std::string& theme);

    // Sprite names of a theme's pictures.
    static std::string SkySprite(const std::string& theme);
    static std::string BandSprite(const std::string& theme, bool nearBand, bool landscape);

    // Adds the theme's recipes to the art catalogue; once per theme.
    static void RegisterArt(const std::string& theme);
};
