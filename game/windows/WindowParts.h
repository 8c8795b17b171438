#pragma once
// WindowParts: the building blocks every window template is made of, so that all windows look and
// move alike: the window frame (a full-screen tap catcher, the main panel "Area" with its body, the
// animation player with the fall-down and fade-out clips), title bars, labels, buttons, icons and
// the close button; and the localised texts by their English wording.

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class TextLabel;
} // namespace engine

// Responsibility: builds the common parts of the window templates.
class WindowParts {
public:
    // Text sizes in canvas units.
    static constexpr float TITLE_SIZE = 38;
    static constexpr float TEXT_SIZE = 28;
    static constexpr float SMALL_SIZE = 22;

    // An inactive window object under the canvas: a tap catcher over the whole screen (so no tap
    // reaches the board, the HUD or the map while the window is up, closing included), the main
    // panel "Area" between the anchors with its body, and the clips on the window object.
    static engine::GameObject* Frame(engine::GameObject* canvas, const std::string& name, engine::Vec2 anchorMin,
                                     engine::Vec2 anchorMax);
    // The panel of a window made by Frame.
    static engine::GameObject* Area(engine::GameObject* window);

    // A child filling the anchors of its parent.
    static engine::GameObject* Box(engine::GameObject* parent, const std::string& name, engine::Vec2 anchorMin,
                                   engine::Vec2 anchorMax);
    static engine::TextLabel* Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                                    float size, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                                    engine::Color color = engine::Color::FromBytes(38, 50, 72));
    static engine::Image* Picture(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                  engine::Vec2 anchorMin, engine::Vec2 anchorMax);
    // A title bar across the top of the panel with its caption ("Header" label below "name").
    static engine::TextLabel* TitleBar(engine::GameObject* area, const std::string& name, const std::string& sprite,
                                       const std::string& text);
    // A button with a caption ("Text" below it) and its handler.
    static engine::Button* TextButton(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                      const std::string& text, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                                      std::function<void()> onClick);
    // A picture that is a button.
    static engine::Button* IconButton(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                      engine::Vec2 anchorMin, engine::Vec2 anchorMax, std::function<void()> onClick);
    // The round close button at the panel's upper-right corner.
    static engine::Button* CloseButton(engine::GameObject* area, std::function<void()> onClick);

    // The text in the player's language, written here in English.
    static std::string Text(const std::string& english);
    static engine::TextLabel* LabelOf(engine::GameObject* object);
    static void Show(engine::GameObject* object, bool shown);
};
