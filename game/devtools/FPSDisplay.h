#pragma once
// FPSDisplay: the screen size and the smoothed frame time drawn over every scene for developers.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class TextLabel;
}

// Responsibility: keeps a running average of the real frame time and shows it in milliseconds and fps.
class FPSDisplay : public engine::Component {
public:
    // "1080x1920 16.7 ms (60 fps)"; "0 fps" before the first measured frame.
    static std::string Text(int width, int height, float deltaTime);
    // One frame of the average: deltaTime moves a tenth of the way to the frame's duration.
    void Step(float frameSeconds) { deltaTime += (frameSeconds - deltaTime) * 0.1f; }

    float deltaTime = 0.0f;
    engine::TextLabel* label = nullptr;
    std::string TypeName() const override { return "FPSDisplay"; }

protected:
    void Update() override;
};
