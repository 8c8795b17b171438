#pragma once
// Movie4: the fourth intro movie's scenery: the photo effect (flash and snapshot) comes on after a
// delay.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

// Responsibility: the timer of the fourth intro movie's photo effect.
class Movie4 : public engine::Component {
public:
    engine::GameObject* photoEffect = nullptr;
    float photoEffectAnimationStartTime = 1.0f;

    std::string TypeName() const override { return "Movie4"; }

protected:
    void Start() override { StartRoutine(StartPhotoEffect()); }

private:
    engine::Routine StartPhotoEffect();
};
