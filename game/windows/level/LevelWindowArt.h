#pragma once
// LevelWindowArt: the plain look the level-flow windows share until their own art comes: a panel
// with a title, a body text and a row of named buttons, built inactive under a canvas.

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class TextLabel;
} // namespace engine

// Responsibility: builds the stand-in windows' panels and buttons.
class LevelWindowArt {
public:
    LevelWindowArt() = delete;

    // The window's object (inactive), a panel with `title`, and a body label named "Body".
    static engine::GameObject* Panel(engine::GameObject* canvas, const std::string& name, const std::string& title);
    static engine::TextLabel* Body(engine::GameObject* window);
    // A button named `name` at x (pixels from the panel's centre) on the panel's button row.
    static engine::GameObject* AddButton(engine::GameObject* window, const std::string& name, const std::string& caption,
                                         const std::string& sprite, float x, std::function<void()> onClick);
};
