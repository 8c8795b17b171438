#pragma once
// PointsLabel: the HUD's score (one per layout) in six digits ("000250"; "999999" beyond). It counts
// up toward the score by a fixed 50 a frame, not scaled by the frame time; a lower target is shown
// at once.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class TextLabel;
}

// Responsibility: shows the score, counting toward it.
class PointsLabel : public engine::Component {
public:
    engine::TextLabel* label = nullptr;
    int actValue = 0;
    int realValue = 0;
    int prefferedChars = 6;
    int step = 50;

    void Set(int count) { realValue = count; }
    void SetImmediately(int count);
    // The text of a value: padded with "0" to `prefferedChars`, nines when longer.
    std::string Text(int value) const;
    std::string TypeName() const override { return "PointsLabel"; }

protected:
    void Awake() override { Show(); }
    void Update() override;

private:
    void Show();
};
