#pragma once
// BoardCaption: a text over the board (points, praise, "+5" coins, the countdown, a monster's words)
// that pops in, drifts up and fades; it removes itself after its lifetime.

#include "engine/core/Component.h"

namespace engine {
class TextLabel;
}

// Responsibility: the motion and end of one caption over the board.
class BoardCaption : public engine::Component {
public:
    engine::TextLabel* label = nullptr;
    // Seconds until the caption removes itself; 0 keeps it until it is faded or destroyed.
    float lifetime = 1.0f;
    float rise = 0.6f;
    void Set(int number);
    void FadeOut() { fading = true; lifetime = age + 0.3f; }
    std::string TypeName() const override { return "BoardCaption"; }

protected:
    void Start() override;
    void Update() override;

private:
    float age = 0.0f;
    bool fading = false;
    float startY = 0.0f;
};
