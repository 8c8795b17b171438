#pragma once
// PointsLabel: the HUD's score (one per layout); it counts up toward the score by 50 a frame.

#include "engine/core/Component.h"

namespace engine {
class TextLabel;
}

// Responsibility: shows the score, counting toward it.
class PointsLabel : public engine::Component {
public:
    static constexpr int STEP = 50;

    engine::TextLabel* label = nullptr;
    int target = 0;
    int shown = 0;

    void Set(int points) { target = points; }
    void SetImmediately(int points);
    std::string TypeName() const override { return "PointsLabel"; }

protected:
    void Awake() override { Show(); }
    void Update() override;

private:
    void Show();
};
