#pragma once
// The view of one destroyer: its particles, following the destroyer it shows.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

// Responsibility: starts, stops and colours the particles of a destroyer's view.
class ChipDestroyerViewScript : public engine::Component {
public:
    std::string TypeName() const override { return "ChipDestroyerViewScript"; }

    void StartParticles();
    void StopParticles();
    virtual void SetParticlesColor(int /*id*/) {}

    engine::ParticleSystem* particles = nullptr;

protected:
    void Awake() override;
};
