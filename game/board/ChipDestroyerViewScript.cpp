/*
 * Starts and stops the particle system found on its own object in Awake; without one, both calls
 * do nothing.
 */
#include "game/board/ChipDestroyerViewScript.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void ChipDestroyerViewScript::Awake() { particles = GetGameObject()->GetComponent<engine::ParticleSystem>(); }

void ChipDestroyerViewScript::StartParticles()
{
    if (particles != nullptr) {
        particles->Play();
    }
}

void ChipDestroyerViewScript::StopParticles()
{
    if (particles != nullptr) {
        particles->Stop();
    }
}
