/*
 * Lets a finisher star launch its own flight and gives it its spin and its end. Initialize wraps
 * the tile and kind into the arrival callback.
 */
#include "game/level/FinisherCharger.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void FinisherCharger::Initialize(int r, int c, int pwp, engine::Vec3 endPosition, OnEnd onEnd)
{
    ChargerFlight own(ChargerFlight::Kind::FINISHER, {}, endPosition, direction);
    // With a parent, the flight's positions are read relative to the board.
    own.attachedToBoard = GetGameObject()->Parent() != nullptr;
    own.r = r;
    own.c = c;
    own.pwp = pwp;
    own.onEnd = [onEnd = std::move(onEnd), r, c, pwp] {
        if (onEnd) {
            onEnd(r, c, pwp);
        }
    };
    Fly(std::move(own));
}

void FinisherCharger::OnFlying()
{
    // The sparkle turns as it flies.
    engine::Transform& t = GetTransform();
    t.SetLocalRotation(t.LocalRotation() + 6.0f);
}

void FinisherCharger::OnArrived()
{
    if (particles != nullptr) {
        particles->Stop();
    }
}
