#pragma once
// Movie5: the last intro movie's scenery: after a delay the gathering animals move at three quarters
// of their speed.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class CharacterAnimator;
}

// Responsibility: the timer of the last intro movie's animation speed.
class Movie5 : public engine::Component {
public:
    static constexpr float SLOW_SPEED = 0.75f;

    engine::CharacterAnimator* animations = nullptr;
    float animationsStartTime = 1.0f;

    std::string TypeName() const override { return "Movie5"; }

protected:
    void Start() override { StartRoutine(SlowDown()); }

private:
    engine::Routine SlowDown();
};
