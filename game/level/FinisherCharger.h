#pragma once
// FinisherCharger: a remaining move or a power-up flying from the HUD onto a board tile: a sparkling
// star that follows the board.

#include <functional>

#include "engine/core/Math.h"
#include "game/level/LevelCharger.h"

namespace engine {
class ParticleSystem;
}

// Responsibility: the finisher flight's look and its own start for the booster launch and tools.
class FinisherCharger : public LevelCharger {
public:
    using OnEnd = std::function<void(int, int, int)>;

    // The arc's side: +1 bends up, -1 down, 0 flies straight.
    float direction = 1.0f;
    engine::ParticleSystem* particles = nullptr;

    // Flies from the object's position relative to its parent to `endPosition`, then calls back
    // with the tile and the special piece's kind.
    void Initialize(int r, int c, int pwp, engine::Vec3 endPosition, OnEnd onEnd);
    std::string TypeName() const override { return "FinisherCharger"; }

protected:
    void OnArrived() override;
    void OnFlying() override;
};
