#pragma once
// Star: one of the score bar's three stars (one set per layout). It starts with its empty look shown
// and the lit picture off; lit, it pops in with its clip, whose event starts a burst of sparkles that
// is hidden again once the last sparkle has died.

#include <string>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"

namespace engine {
class AnimationPlayer;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
} // namespace engine

// Responsibility: shows whether one star is reached.
class Star : public engine::Component, public engine::AnimationEventReceiver {
public:
    static constexpr const char* APPEAR_CLIP = "starAppear";

    engine::GameObject* myParticleSystem = nullptr;
    engine::GameObject* empty = nullptr;
    engine::AnimationPlayer* myAnimation = nullptr;
    engine::ParticleSystem* myParticleSystemScript = nullptr;
    engine::SpriteRenderer* myRenderer = nullptr;
    bool flag = false;
    bool fired = false;

    // A star of `size` under its holder.
    static Star* Build(engine::GameObject* holder, float size);

    void EnableImmediately();
    // Lights the star with its clip; the sound once for both layouts' copies.
    void PlayAnimation(bool withSound);
    void StartParticles();
    void OnAnimationEvent(const std::string& name) override;
    std::string TypeName() const override { return "Star"; }

protected:
    void Awake() override;
    void Update() override;
};
