#pragma once
// The one palette and the one corner radius of the game's look: every recipe picks from here so that
// panels, buttons, bars and texts match.

#include "engine/art/Rgba.h"

namespace engine::art {

struct Palette {
    // Surfaces
    static constexpr Rgba INK{38, 50, 72, 255};         // text and outlines
    static constexpr Rgba PANEL{250, 246, 238, 255};    // window body
    static constexpr Rgba PANEL_SHADE{226, 216, 200, 255};
    static constexpr Rgba FRAME{122, 86, 58, 255};      // window frame
    static constexpr Rgba SKY_TOP{120, 196, 244, 255};
    static constexpr Rgba SKY_BOTTOM{188, 232, 255, 255};
    static constexpr Rgba GRASS_TOP{134, 206, 96, 255};
    static constexpr Rgba GRASS_BOTTOM{86, 164, 70, 255};
    static constexpr Rgba TILE_LIGHT{236, 242, 250, 235};
    static constexpr Rgba TILE_DARK{208, 222, 240, 235};
    static constexpr Rgba SHADOW{0, 0, 0, 90};
    // Accents
    static constexpr Rgba GREEN{88, 190, 84, 255};
    static constexpr Rgba GREEN_DARK{52, 140, 60, 255};
    static constexpr Rgba BLUE{64, 150, 232, 255};
    static constexpr Rgba BLUE_DARK{36, 102, 188, 255};
    static constexpr Rgba ORANGE{255, 164, 52, 255};
    static constexpr Rgba ORANGE_DARK{222, 112, 30, 255};
    static constexpr Rgba RED{236, 78, 74, 255};
    static constexpr Rgba RED_DARK{178, 44, 50, 255};
    static constexpr Rgba PURPLE{156, 98, 224, 255};
    static constexpr Rgba YELLOW{255, 212, 58, 255};
    static constexpr Rgba GOLD{255, 190, 30, 255};
    static constexpr Rgba GOLD_DARK{214, 136, 16, 255};
    static constexpr Rgba WHITE{255, 255, 255, 255};
    static constexpr Rgba BLACK{0, 0, 0, 255};
    static constexpr Rgba CLEAR{0, 0, 0, 0};
    static constexpr Rgba MAGENTA{255, 0, 255, 255};    // the missing-sprite placeholder only

    // One corner radius for every panel and button, as a share of the shorter side, capped in pixels.
    static constexpr float CORNER_SHARE = 0.22f;
    static constexpr float CORNER_MAX = 28.0f;
    static constexpr float OUTLINE = 4.0f;
};

} // namespace engine::art
