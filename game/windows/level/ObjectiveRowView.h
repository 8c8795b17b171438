#pragma once
// ObjectiveRowView: one objective in a window: its picture, and below it the count (to collect, or
// still missing with a tick once met; a points goal with its progress bar; green tiles as done /
// target).

#include <string>

#include "engine/core/Component.h"
#include "game/foundation/LevelDefinition.h"

namespace engine {
class GameObject;
class Image;
class TextLabel;
} // namespace engine

// Responsibility: shows one level objective in a pre-level or out-of-moves window.
class ObjectiveRowView : public engine::Component {
public:
    // The definition of the level played (the level scene's), else the active level; null if none.
    static const LevelDefinition* ActiveLevel();

    static ObjectiveRowView* Build(engine::GameObject* parent, const std::string& name, float x0, float x1);

    // What the level asks for: the picture and the count (the points goal for points).
    void Prepare(int id, int count, int monsterId);
    // What is still missing of it (count1) against the target (count2).
    void PrepareLeft(int id, int monsterId, int count1, int count2);

    engine::Image* icon = nullptr;
    engine::TextLabel* label = nullptr;
    engine::GameObject* tick = nullptr;
    engine::GameObject* bar = nullptr;
    engine::Image* barFill = nullptr;

    std::string TypeName() const override { return "ObjectiveRowView"; }
};
