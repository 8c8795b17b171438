#pragma once
// DestroyAfterParticlesFinish: removes a particle effect's object once its particles, having
// appeared, are all gone. An effect that never emits stays.

#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

// Responsibility: the clean-up of a finished particle effect.
class DestroyAfterParticlesFinish : public engine::Component {
public:
    // The system on this object, else the first among its children.
    engine::ParticleSystem* particles = nullptr;
    bool active = false;

    std::string TypeName() const override { return "DestroyAfterParticlesFinish"; }

protected:
    void Awake() override;
    void Update() override;
};
