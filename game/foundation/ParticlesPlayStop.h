#pragma once
// ParticlesPlayStop: starts and stops the particle systems of a list of objects by index, from
// scene bindings or from animation events named "StartParticles:N" and "StopParticles:N".

#include <string>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

// Responsibility: playing and stopping a set of particle systems by number.
class ParticlesPlayStop : public engine::Component, public engine::AnimationEventReceiver {
public:
    std::vector<engine::GameObject*> objects;
    // The system of each object, by the same index (null where an object has none).
    std::vector<engine::ParticleSystem*> particleSystems;

    void StartParticles(int number);
    void StopParticles(int number);
    void OnAnimationEvent(const std::string& name) override;

    std::string TypeName() const override { return "ParticlesPlayStop"; }

protected:
    void Awake() override;

private:
    engine::ParticleSystem* At(int number) const;
};
