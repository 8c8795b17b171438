#pragma once
// ObjectiveLosePanel: one row of the out-of-moves window: what is still missing of an objective, a
// tick where it is met, the points goal with its fill, or the green tiles as done/total.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class TextLabel;
} // namespace engine

// Responsibility: shows one objective of the running level in the out-of-moves window.
class ObjectiveLosePanel : public engine::Component {
public:
    engine::GameObject* normalContainer = nullptr;
    engine::GameObject* pointsContainer = nullptr;
    std::vector<std::string> ncSprites;
    std::vector<std::string> monsterSprites;
    engine::Image* ncSprite = nullptr;
    engine::GameObject* ncPointsBG = nullptr;
    engine::TextLabel* ncText = nullptr;
    engine::GameObject* ncPointsBGWide = nullptr;
    engine::TextLabel* ncTextWide = nullptr;
    engine::GameObject* ncTick = nullptr;
    engine::Image* pcProgress = nullptr;
    engine::TextLabel* pcPoints = nullptr;
    engine::GameObject* pcTick = nullptr;

    static ObjectiveLosePanel* Build(engine::GameObject* parent, const std::string& name, float size);

    // `count1`: still missing in the running level; `count2`: the level definition's required count.
    void Prepare(int id, int monsterId, int count1, int count2);
    std::string TypeName() const override { return "ObjectiveLosePanel"; }

private:
    void Narrow();
    void Wide();
};
