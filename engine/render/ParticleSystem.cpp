/*
 * Ties a particle simulation to an object: the transform supplies the emission point, the drawable
 * registry makes it advance and draw, and Draw turns live particles into one textured batch.
 * Enabling registers it and may start play; disabling undoes both and drops the particles.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/art/ArtProvider.h"
#include "engine/core/Time.h"
#include "engine/render/Registry.h"

namespace engine {

namespace {
// Each system gets its own stream, in creation order: the same scene gives the same particles.
uint64_t NextSeed()
{
    // Unsigned addition wraps, and because the step is odd, no seed repeats until all 64-bit
    // values are used.
    static uint64_t seed = 0x9e3779b97f4a7c15ULL;
    seed += 0x632be59bd9b4e019ULL;
    return seed;
}
} // namespace

ParticleSystem::ParticleSystem() : simulation({}, NextSeed()) {}

ParticleSystem::ParticleSystem(const ParticleSettings& settings) : simulation(settings, NextSeed()) {}

Vec3 ParticleSystem::Origin() const
{
    // In local space particles are simulated around zero, and Draw applies the transform, so live
    // ones follow the emitter.
    return simulation.WorldSpace() ? GetTransform().Position() : Vec3{};
}

void ParticleSystem::OnEnable()
{
    Registry<Drawable>::Add(this);
    if (simulation.Settings().playOnAwake) {
        simulation.Play();
    }
}

void ParticleSystem::OnDisable()
{
    Registry<Drawable>::Remove(this);
    simulation.Stop(true);
}

void ParticleSystem::Emit(int count)
{
    simulation.Emit(count, Origin());
}

void ParticleSystem::Advance(float dt)
{
    simulation.Step(dt, Origin());
}

void ParticleSystem::Draw(RenderContext& context)
{
    if (simulation.AliveCount() == 0) {
        return;
    }
    art::ArtProvider& art = art::ArtProvider::Instance();
    const art::Sprite& sprite = art.Get(simulation.Settings().sprite);
    SDL_Texture* texture = art.Texture(sprite);
    if (texture == nullptr) {
        return;
    }
    // Stays empty in world space, where the loop below takes the WorldToPixels branch instead of
    // calling it.
    Painter::Mapping local;
    if (!simulation.WorldSpace()) {
        local = context.WorldMapping(GetTransform());
    }
    // Size is the quad's width: a 32 by 64 sprite at size 0.2 is drawn 0.2 wide and 0.4 high.
    float aspect = sprite.width > 0 ? static_cast<float>(sprite.height) / static_cast<float>(sprite.width) : 1.0f;
    context.painter.Begin(texture);
    for (const Particle& p : simulation.Particles()) {
        float half = p.size * 0.5f;
        float c = std::cos(p.rotation * DEG_TO_RAD);
        float s = std::sin(p.rotation * DEG_TO_RAD);
        Vec2 corners[4];
        // World y points up, so positive y comes first to give the top-left, top-right,
        // bottom-right, bottom-left order that AddQuad expects.
        const Vec2 offsets[4] = {{-half, half * aspect}, {half, half * aspect}, {half, -half * aspect}, {-half, -half * aspect}};
        for (int i = 0; i < 4; ++i) {
            Vec2 o{offsets[i].x * c - offsets[i].y * s, offsets[i].x * s + offsets[i].y * c};
            Vec2 at{p.position.x + o.x, p.position.y + o.y};
            corners[i] = simulation.WorldSpace() ? context.WorldToPixels(at) : local(at);
        }
        Color colour = p.colour;
        colour.a *= context.groupAlpha;
        context.painter.AddQuad(corners, colour);
    }
    context.painter.Flush();
}

} // namespace engine
