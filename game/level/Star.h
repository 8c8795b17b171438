#pragma once
// Star: one of the score bar's three stars (one set per layout): grey until its threshold is
// reached, then gold, with a pop and its sound.

#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

// Responsibility: shows whether one star is reached.
class Star : public engine::Component {
public:
    engine::SpriteRenderer* image = nullptr;
    // The star is lit.
    bool fired = false;

    void PlayAnimation(bool withSound);
    void EnableImmediately();
    std::string TypeName() const override { return "Star"; }

protected:
    void Update() override;

private:
    float pop = 0.0f;
};
