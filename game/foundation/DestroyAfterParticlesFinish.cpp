/*
 * Finds a particle system once on waking, then polls it each update; after live particles have
 * been seen, the first update without any destroys the whole object, not just the component.
 */
#include "game/foundation/DestroyAfterParticlesFinish.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void DestroyAfterParticlesFinish::Awake()
{
    particles = GetGameObject()->GetComponent<engine::ParticleSystem>();
    if (particles == nullptr) {
        particles = GetGameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
    }
}

void DestroyAfterParticlesFinish::Update()
{
    if (particles == nullptr) {
        return;
    }
    bool alive = particles->HasLiveParticles();
    if (active && !alive) {
        engine::Destroy(GetGameObject());
    } else if (alive) {
        active = true;
    }
}
