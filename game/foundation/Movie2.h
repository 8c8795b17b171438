#pragma once
// Movie2: the second intro movie's scenery: from a set moment the blurred picture comes into focus
// and the frames move in, and from another the phone appears.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class AnimationPlayer;
}

// Responsibility: the timers of the second intro movie.
class Movie2 : public engine::Component {
public:
    engine::AnimationPlayer* blurAnimation = nullptr;
    engine::AnimationPlayer* framesAnimation = nullptr;
    // Its object is activated (and plays its default clip) when the phone's time comes.
    engine::AnimationPlayer* phoneAnimation = nullptr;
    float focusAnimationStartTime = 1.0f;
    float phoneAnimationStartTime = 1.0f;

    std::string TypeName() const override { return "Movie2"; }

protected:
    void Start() override;

private:
    engine::Routine StartFocus();
    engine::Routine StartPhone();
};
