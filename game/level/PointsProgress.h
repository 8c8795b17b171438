#pragma once
// PointsProgress: the HUD's score bar (one per layout); it fills toward the score's share of the
// third star by 0.005 a frame.

#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

// Responsibility: shows the score's progress toward three stars.
class PointsProgress : public engine::Component {
public:
    static constexpr float STEP = 0.005f;

    engine::SpriteRenderer* fillRenderer = nullptr;
    float target = 0.0f;
    float shown = 0.0f;

    void Set(float fill) { target = fill; }
    void SetImmediately(float fill);
    std::string TypeName() const override { return "PointsProgress"; }

protected:
    void Update() override;

private:
    void Show();
};
