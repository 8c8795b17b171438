#pragma once
// EditorArt: the level editor's own pictures (random piece, spawner arrow, fruits basket, monster
// cell frame, brush selector, placeholder, ticks and panels) and the templates its cells and monster
// marker are made of, by name. Pieces and layers use the board's pictures, so board and editor look
// alike.

#include <string>

// Responsibility: registers the editor's sprites and view templates.
class EditorArt {
public:
    EditorArt() = delete;

    static void Register();

    static constexpr const char* TILE = "editor/tile";
    static constexpr const char* RANDOM_CHIP = "editor/random_chip";
    static constexpr const char* CREATOR = "editor/creator";
    static constexpr const char* FRUITS_CATCHER = "editor/fruits_catcher";
    static constexpr const char* MONSTER_CELL = "editor/monster_cell";
    static constexpr const char* SELECTOR = "editor/selector";
    static constexpr const char* UNKNOWN = "editor/unknown";
    static constexpr const char* TICK = "editor/tick";
    static constexpr const char* PANEL = "editor/panel";
    static constexpr const char* BUTTON = "editor/button";
    static constexpr const char* BUTTON_GREEN = "editor/button_green";
    static constexpr const char* BUTTON_ORANGE = "editor/button_orange";
    static constexpr const char* FIELD = "editor/field";

    // The name of the template that shows one sprite as a one-cell world view; registered on use.
    static std::string SpriteTemplate(const std::string& sprite);
};
