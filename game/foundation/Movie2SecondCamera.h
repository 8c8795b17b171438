#pragma once
// Movie2SecondCamera: the giraffe of the second intro movie's inset picture, swaying back and forth.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class CharacterAnimator;
}

// Responsibility: the reversals of the inset giraffe's sway.
class Movie2SecondCamera : public engine::Component {
public:
    static constexpr float GIRAFFE_PERIOD = 3.633f;

    engine::CharacterAnimator* giraffeAnimation = nullptr;

    std::string TypeName() const override { return "Movie2SecondCamera"; }

protected:
    void Start() override { StartRoutine(Sway()); }

private:
    engine::Routine Sway();
};
