#pragma once
// ObjectiveViewParts: the UI pieces the window objective views are built from (a stretched container,
// an anchored picture, a count on a badge), so the pre-level and out-of-moves rows look alike.

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class TextLabel;
} // namespace engine

// Responsibility: builds the window objective views' elements.
class ObjectiveViewParts {
public:
    static engine::GameObject* Container(engine::GameObject* parent, const std::string& name);
    static engine::Image* Picture(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                  engine::Vec2 anchorMin, engine::Vec2 anchorMax);
    static engine::TextLabel* Label(engine::GameObject* parent, const std::string& name, engine::Vec2 anchorMin,
                                    engine::Vec2 anchorMax, float fontSize);
    static void Show(engine::GameObject* o, bool shown);
    // The icon's anchors of the windows' views.
    static constexpr engine::Vec2 ICON_MIN{0.1566409f, 0.08359329f};
    static constexpr engine::Vec2 ICON_MAX{0.828463f, 0.7719501f};
};
