#include "game/level/TokenCharger.h"

#include "engine/render/ParticleSystem.h"

float TokenCharger::lastDirection = 1.0f;

void TokenCharger::Initialize(engine::Vec3 endPosition, OnEnd onEnd)
{
    float direction = lastDirection;
    lastDirection = lastDirection != 1.0f ? 1.0f : -1.0f;
    ChargerFlight own(ChargerFlight::Kind::TOKEN, {}, endPosition, direction);
    own.onEnd = [this, onEnd = std::move(onEnd)] {
        // Particles stop before the owner is told.
        if (particles != nullptr) {
            particles->Stop();
        }
        if (onEnd) {
            onEnd();
        }
    };
    Fly(std::move(own));
}

void TokenCharger::OnArrived() {}
