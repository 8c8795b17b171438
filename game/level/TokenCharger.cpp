/*
 * Builds a star charger and launches it in two steps: Create returns it placed and active, and
 * Initialize gives it a target and starts the flight. The arc side lives in a static shared by all
 * chargers, so each Initialize changes the side of the next one.
 */
#include "game/level/TokenCharger.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

float TokenCharger::lastDirection = 1.0f;

TokenCharger* TokenCharger::Create(engine::Vec3 worldPosition, float size)
{
    engine::GameObject* o = engine::GameObject::Create("TokenCharger");
    o->SetActive(false);
    o->GetTransform().SetPosition(worldPosition);
    auto* star = o->AddComponent<engine::SpriteRenderer>("star");
    star->size = {size, size};
    star->color = engine::Color::FromBytes(255, 205, 60);
    auto* particles = o->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings& p = particles->Settings();
    p.looping = true;
    p.rate = 35;
    p.lifetimeMin = 0.25f;
    p.lifetimeMax = 0.5f;
    p.sizeMin = size * 0.12f;
    p.sizeMax = size * 0.25f;
    p.spread = 180;
    p.colourA = engine::Color::FromBytes(255, 240, 160);
    p.colourB = engine::Color::FromBytes(255, 190, 40);
    auto* charger = o->AddComponent<TokenCharger>();
    charger->particles = particles;
    o->SetActive(true);
    return charger;
}

void TokenCharger::Initialize(engine::Vec3 endPosition, OnEnd onEnd)
{
    float direction = lastDirection;
    // The first charger bends with 1, the second with -1, the third with 1 again.
    lastDirection = lastDirection != 1.0f ? 1.0f : -1.0f;
    ChargerFlight own(ChargerFlight::Kind::TOKEN, {}, endPosition, direction);
    // The callback holds this, so the charger must still exist when its flight ends.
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

// Nothing to do here, since the onEnd callback already stops the particles.
void TokenCharger::OnArrived() {}
