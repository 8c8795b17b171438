#pragma once
// LevelCharger: what the four flying effects share: a component that follows one flight (stepped by
// the level's rules, or by itself where no level runs), places its object on the flight, and
// removes it one second after the frame that follows the arrival, so trails and sparks fade out.

#include <memory>

#include "engine/core/Component.h"
#include "game/level/ChargerFlight.h"

namespace engine {
class ParticleSystem;
}

// Responsibility: one effect object's following of its flight and its removal after arrival.
class LevelCharger : public engine::Component {
public:
    // After the level controller, which steps the flights.
    static constexpr int EXECUTION_ORDER = 10;

    int ExecutionOrder() const override { return EXECUTION_ORDER; }

    // Follows a flight the rules step.
    void Follow(std::shared_ptr<ChargerFlight> flight);
    // Starts a flight of its own from the object's current position (world, or relative to its
    // parent for board-attached flights); the level's rules step it when a level runs.
    void Fly(ChargerFlight flight);
    const ChargerFlight* Flight() const { return flight.get(); }

    bool active = true;
    bool mustDestroy = true;

protected:
    void Update() override;
    // A charger removed before its own flight lands never calls back.
    void OnDestroy() override;
    // The kind's look on arrival (particles stop) and while flying.
    virtual void OnArrived() {}
    virtual void OnFlying() {}

    std::shared_ptr<ChargerFlight> flight;
    bool selfStepping = false;
    // The flight was started by this charger (not by the rules).
    bool ownFlight = false;
    // The arrival was seen in an earlier frame: the removal is scheduled now.
    bool arrivalSeen = false;
};
