#pragma once
// MovesPanel: the HUD's moves counter (one per layout): the number of moves left on a badge.

#include "engine/core/Component.h"

namespace engine {
class TextLabel;
}

// Responsibility: shows the moves left.
class MovesPanel : public engine::Component {
public:
    engine::TextLabel* label = nullptr;
    int shown = -1;

    void Set(int moves);
    std::string TypeName() const override { return "MovesPanel"; }
};
