#pragma once
// ThiefCharger: a thief taking one move: a "-1" label that waits, steals the move, then flies from the
// moves counter to the thief's tile, shrinking away over the last tenth of its flight.

#include <functional>

#include "engine/core/Math.h"
#include "game/level/LevelCharger.h"

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

// Responsibility: the thief flight's look and start.
class ThiefCharger : public LevelCharger {
public:
    using OnEnd = std::function<void(int, int)>;

    // The arc's side of the next thief's chargers; the board flips it after each thief.
    static int DIR;

    engine::GameObject* textContainer = nullptr;
    engine::ParticleSystem* particles = nullptr;

    // `delay` in milliseconds before the move is stolen and the flight starts (0 or less: at once).
    void Initialize(int r, int c, engine::Vec3 endPosition, int delay, OnEnd onEnd);
    std::string TypeName() const override { return "ThiefCharger"; }

protected:
    void OnFlying() override;
    void OnArrived() override;

private:
    bool labelShown = false;
};
