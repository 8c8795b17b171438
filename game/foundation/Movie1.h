#pragma once
// Movie1: the first intro movie's scenery: a monkey swaying back and forth, the photographer walking
// faster from a set moment, and a slow zoom into the scene between two moments.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class CharacterAnimator;
class GameObject;
} // namespace engine

// Responsibility: the timers of the first intro movie.
class Movie1 : public engine::Component {
public:
    // Seconds between two reversals of the monkey's sway.
    static constexpr float MONKEY_PERIOD = 2.333f;

    engine::CharacterAnimator* monkeyAnimation = nullptr;
    engine::CharacterAnimator* photographerAnimation = nullptr;
    engine::GameObject* container = nullptr;
    float zoomSpeed = 0.00075f;
    float zoomStartTime = 1.0f;
    float zoomStopTime = 4.0f;
    float photographerStartTime = 4.5f;
    float per = 1.0f;
    float dPer = 1.0f;

    std::string TypeName() const override { return "Movie1"; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine SwayMonkey();
    engine::Routine StartPhotographer();
    engine::Routine Zoom();
};
