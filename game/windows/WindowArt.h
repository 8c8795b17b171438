#pragma once
// WindowArt: the pictures the windows share, by sprite name: the window body and its title bars, the
// buttons, stars, ticks, plus and lock marks, the three booster icons and the seventeen guide
// portraits (the tutorial bubbles and the map show the same guides).

#include <string>

#include "game/foundation/Enumerations.h"

// Responsibility: registers the windows' sprite recipes once.
class WindowArt {
public:
    static constexpr const char* PANEL = "window_panel";
    static constexpr const char* INSET = "window_inset";
    static constexpr const char* BAR_BLUE = "window_bar_blue";
    static constexpr const char* BAR_RED = "window_bar_red";
    static constexpr const char* BUTTON_GREEN = "window_button_green";
    static constexpr const char* BUTTON_ORANGE = "window_button_orange";
    static constexpr const char* BUTTON_BLUE = "window_button_blue";
    static constexpr const char* BUTTON_RED = "window_button_red";
    static constexpr const char* CLOSE = "window_close";
    static constexpr const char* STAR = "window_star";
    static constexpr const char* STAR_EMPTY = "window_star_empty";
    static constexpr const char* BADGE = "window_badge";
    static constexpr const char* TICK = "window_tick";
    static constexpr const char* PLUS = "window_plus";
    static constexpr const char* LOCK = "window_lock";
    static constexpr const char* SLOT = "window_slot";
    static constexpr const char* HINT = "window_hint";
    static constexpr const char* BROKEN_HEART = "window_broken_heart";
    static constexpr const char* MOVES_PLUS = "window_moves_plus";
    static constexpr const char* SPARK = "window_spark";

    static constexpr int BOOSTERS = 3;
    static constexpr int GUIDES = 17;

    // Adds the sprites to the art catalogue (once).
    static void Register();
    // The icon of booster 0 (moves: footprints), 1 (liners: crossed arrows) or 2 (bombs).
    static std::string BoosterIcon(int booster);
    // The portrait of a guide, AVATAR_TYPE 1 to 17 (AUTO and unknown values: the first guide).
    static std::string GuidePortrait(AVATAR_TYPE guide);
};
