#pragma once
// Movie3: the third intro movie's scenery: the hiding animals' motion reverses every 2.333 s.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class CharacterAnimator;
}

// Responsibility: the reversals of the third intro movie's animation.
class Movie3 : public engine::Component {
public:
    static constexpr float PERIOD = 2.333f;

    engine::CharacterAnimator* animations = nullptr;

    std::string TypeName() const override { return "Movie3"; }

protected:
    void Start() override { StartRoutine(Sway()); }

private:
    engine::Routine Sway();
};
