#pragma once
// LevelCopmpleteCaption: "Level Complete!" over the board when the level is won. In the game's own
// English it shows the drawn caption (outlined gradient letters); in another language the text
// caption with the translated words. It pops in, holds and fades with its clip, then removes itself.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AnimationPlayer;
class GameObject;
class TextLabel;
} // namespace engine

// Responsibility: which level-complete caption shows, and its end.
class LevelCopmpleteCaption : public engine::Component {
public:
    static constexpr const char* CLIP = "levelCompleteCaption";

    engine::GameObject* graphicsCaption = nullptr;
    engine::GameObject* textCaption = nullptr;
    std::vector<engine::TextLabel*> texts;
    engine::AnimationPlayer* myAnimation = nullptr;

    // The caption under `parent`, both looks and its clip lasting `seconds`; it plays when enabled.
    static LevelCopmpleteCaption* Build(engine::GameObject* parent, float seconds);
    std::string TypeName() const override { return "LevelCopmpleteCaption"; }

protected:
    void Start() override;
    void Update() override;
};
