#pragma once
// MapArt: the map's own pictures, drawn by code: pin discs, path stones, section grounds, the
// power-up and monster marks, the polaroid mark, the HUD's button icons. Registered once; each
// picture is made on first use.

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

// Responsibility: names and recipes of the map's sprites.
class MapArt {
public:
    static constexpr const char* PIN_PASSED = "map_pin_passed";
    static constexpr const char* PIN_OPEN = "map_pin_open";
    static constexpr const char* PIN_LOCKED = "map_pin_locked";
    static constexpr const char* PIN_SPECIAL = "map_pin_special";
    static constexpr const char* PIN_SHADOW = "map_pin_shadow";
    static constexpr const char* STONE = "map_stone";
    static constexpr const char* POLAROID = "map_polaroid";
    static constexpr const char* GATE = "map_gate";
    static constexpr const char* AVATAR_PLACEHOLDER = "map_avatar_placeholder";
    static constexpr const char* AVATAR_RING = "map_avatar_ring";
    static constexpr const char* HUD_BUTTON = "map_hud_button";
    static constexpr const char* HUD_BUTTON_GREY = "map_hud_button_grey";
    static constexpr const char* FLASH = "map_flash";

    static void Register();
    // The ground gradient of a theme (its art registered on first call).
    static std::string GroundSprite(const std::string& theme);
    // The mark of power-up 0..4 and of monster type 1..9.
    static std::string PowerupSprite(int powerup);
    static std::string MonsterSprite(int monsterType);
    // Any emoji as a sprite, registered on first use.
    static std::string EmojiSprite(const std::string& utf8);
    // A one-second burst of golden sparks at a point, gone by itself: a star or a reward arriving.
    static engine::GameObject* SparkBurst(const char* name, engine::Vec3 at, int sparks);
};
