#pragma once
// ObjectiveUI: one objective of a pre-level window's row: the picture of what is to be collected and
// how many (the monster's picture for the monster objective), or the points to earn.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class TextLabel;
} // namespace engine

// Responsibility: shows one objective of the level definition in a window.
class ObjectiveUI : public engine::Component {
public:
    engine::GameObject* normalContainer = nullptr;
    engine::GameObject* pointsContainer = nullptr;
    std::vector<std::string> ncSprites;
    std::vector<std::string> monsterSprites;
    engine::Image* ncSprite = nullptr;
    engine::TextLabel* ncText = nullptr;
    engine::TextLabel* pcText = nullptr;

    // A view of `size` canvas units square under a UI parent, centred at `position` of its anchor.
    static ObjectiveUI* Build(engine::GameObject* parent, const std::string& name, float size);

    // `count` is the level definition's required count (the points to earn for the points goal).
    void Prepare(int id, int count, int monsterId);
    std::string TypeName() const override { return "ObjectiveUI"; }
};
