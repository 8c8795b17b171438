#pragma once
// MovesPanel: the HUD's moves counter (one per layout): the moves left on a badge, pulsing while only
// 1 to 3 are left. A tap on it (the HUD's hold rule) opens the get-more-moves window.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class AnimationPlayer;
class TextLabel;
} // namespace engine

// Responsibility: shows the moves left and warns when few remain.
class MovesPanel : public engine::Component {
public:
    engine::TextLabel* label = nullptr;
    // The animation of its own object, whose default clip is "MovesPulse" (added when it wakes).
    engine::AnimationPlayer* myAnimation = nullptr;
    bool flag = false;
    int shown = -1;

    void Set(int count);
    std::string TypeName() const override { return "MovesPanel"; }

protected:
    void Awake() override;
};
