#pragma once
// PointsCaption: the points a group scored, floating over where it was cleared, in the gradient of
// the pieces' colour (transparent for a colour outside the table). It removes itself once its pop
// has stopped.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class AnimationPlayer;
class GameObject;
class TextLabel;
} // namespace engine

// Responsibility: one points caption's look and end.
class PointsCaption : public engine::Component {
public:
    static constexpr const char* POP_CLIP = "pointsCaptionPop";

    engine::GameObject* animationGO = nullptr;
    engine::GameObject* textGO = nullptr;
    engine::AnimationPlayer* myAnimation = nullptr;
    engine::TextLabel* text = nullptr;

    // The pop on the caption's own object: in, up a little, out; `startY` is its local y.
    static void AddClips(engine::AnimationPlayer& player, float startY);
    void Prepare(const std::string& value, int chipId);
    std::string TypeName() const override { return "PointsCaption"; }

protected:
    void Awake() override;
    void Update() override;
};
