#pragma once
// TokenCharger: an earned star flying on the map to the tokens counter: a gold star whose arc bends
// to alternate sides from one charger to the next, across the whole run.

#include <functional>

#include "engine/core/Math.h"
#include "game/level/LevelCharger.h"

namespace engine {
class ParticleSystem;
}

// Responsibility: the token flight's look, arc side and start.
class TokenCharger : public LevelCharger {
public:
    using OnEnd = std::function<void()>;

    static float lastDirection;

    engine::ParticleSystem* particles = nullptr;

    // A gold star with sparkles at a world position (depth -92 for the map's flights), ready to fly.
    static TokenCharger* Create(engine::Vec3 worldPosition, float size);

    void Initialize(engine::Vec3 endPosition, OnEnd onEnd);
    std::string TypeName() const override { return "TokenCharger"; }

protected:
    void OnArrived() override;
};
