/*
 * Ages and moves a pool of particles, drops the expired ones and adds new ones from a steady rate
 * and from timed bursts. Step drives it all: motion first, then, only while playing, elapsed time
 * is turned into calls of Emit, which goes through Spawn for each particle. Play rewinds the
 * clock, the emission debt and the burst cursor that Step advances. All draws come from one seeded
 * generator, so reordering the draws in Spawn changes the result for a given seed.
 */
#include "engine/render/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

namespace engine {

ParticleSimulation::ParticleSimulation(ParticleSettings s, uint64_t seed) : settings(std::move(s)), random(seed) {}

void ParticleSimulation::Play()
{
    playing = true;
    time = 0;
    emitDebt = 0;
    nextBurst = 0;
    cycle = 0;
    // Step stops at the first burst that is not yet due, so it relies on ascending times. A burst
    // added through Settings() while playing stays unsorted until the next Play.
    std::sort(settings.bursts.begin(), settings.bursts.end(),
              [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
}

void ParticleSimulation::Stop(bool clear)
{
    playing = false;
    if (clear) {
        particles.clear();
    }
}

void ParticleSimulation::Emit(int count, Vec3 origin)
{
    for (int i = 0; i < count; ++i) {
        Spawn(origin);
    }
}

void ParticleSimulation::Spawn(Vec3 origin)
{
    // At the cap the request is dropped, not queued, and no random number is drawn for it.
    if (static_cast<int>(particles.size()) >= settings.maxParticles) {
        return;
    }
    Particle p;
    float angle = settings.direction;
    Vec2 offset;
    switch (settings.shape) {
    case EmitterShape::POINT:
        angle = random.Range(0.0f, 360.0f);
        break;
    case EmitterShape::CIRCLE: {
        angle = random.Range(0.0f, 360.0f);
        // The square root spreads starts evenly over the disc: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area.
        float r = settings.shapeRadius * std::sqrt(random.Value());
        offset = {std::cos(angle * DEG_TO_RAD) * r, std::sin(angle * DEG_TO_RAD) * r};
        break;
    }
    case EmitterShape::CONE: {
        angle = settings.direction + random.Range(-settings.spread, settings.spread);
        // Without a square root the starts crowd towards the origin, and each offset lies along
        // the particle's own flight direction.
        float r = settings.shapeRadius * random.Value();
        offset = {std::cos(angle * DEG_TO_RAD) * r, std::sin(angle * DEG_TO_RAD) * r};
        break;
    }
    case EmitterShape::BOX:
        offset = {random.Range(-0.5f, 0.5f) * settings.boxSize.x, random.Range(-0.5f, 0.5f) * settings.boxSize.y};
        angle = settings.direction + random.Range(-settings.spread, settings.spread);
        break;
    }
    float speed = random.Range(settings.speedMin, settings.speedMax);
    p.position = {origin.x + offset.x, origin.y + offset.y, origin.z};
    p.velocity = {std::cos(angle * DEG_TO_RAD) * speed, std::sin(angle * DEG_TO_RAD) * speed};
    // The floor keeps age / lifetime in Step from dividing by zero.
    p.lifetime = std::max(random.Range(settings.lifetimeMin, settings.lifetimeMax), 1e-3f);
    p.startSize = random.Range(settings.sizeMin, settings.sizeMax);
    p.size = p.startSize;
    p.rotation = random.Range(settings.rotationMin, settings.rotationMax);
    p.angularSpeed = random.Range(settings.angularSpeedMin, settings.angularSpeedMax);
    switch (settings.colourMode) {
    case ParticleColourMode::ONE:
        p.startColour = settings.colourA;
        break;
    case ParticleColourMode::GRADIENT: {
        // Where the system is in its duration when the particle is born.
        float d = settings.duration > 0 ? settings.duration : 1.0f;
        // With a duration of 2, time 2.5 gives 0.25 when looping and 1 when not.
        float at = settings.looping ? std::fmod(time, d) / d : std::clamp(time / d, 0.0f, 1.0f);
        p.startColour = Color::Lerp(settings.colourA, settings.colourB, at);
        break;
    }
    case ParticleColourMode::RANDOM_BETWEEN_TWO:
        p.startColour = Color::Lerp(settings.colourA, settings.colourB, random.Value());
        break;
    }
    p.colour = p.startColour;
    particles.push_back(p);
}

void ParticleSimulation::Step(float dt, Vec3 origin)
{
    if (dt < 0) {
        dt = 0;
    }
    // Age and move first, so a particle born this step is not aged by it.
    const float g = settings.gravity * 9.81f;
    // A drag of 2 over 0.1 s keeps 0.8 of the speed. The clamp stops a long step from reversing
    // the velocity.
    const float keep = settings.drag > 0 ? std::max(0.0f, 1.0f - settings.drag * dt) : 1.0f;
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity.y -= g * dt;
        p.velocity *= keep;
        p.position.x += p.velocity.x * dt;
        p.position.y += p.velocity.y * dt;
        p.rotation += p.angularSpeed * dt;
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        p.size = p.startSize * (1.0f + (settings.endSize - 1.0f) * t);
        p.colour = p.startColour * Color::Lerp(Color::White(), settings.endTint, t);
        if (settings.fadeOut && t > 2.0f / 3.0f) {
            // Starts at factor 1 when t is 2/3, so there is no jump; at t = 5/6 it is 0.5.
            p.colour.a *= (1.0f - t) * 3.0f;
        }
    }
    particles.erase(std::remove_if(particles.begin(), particles.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                    particles.end());

    if (!playing) {
        return;
    }
    float before = time;
    time += dt;
    // A one-shot system emits only up to its duration: going from 0.9 to 1.1 with a duration of 1
    // counts 0.1 s.
    float end = settings.looping ? time : std::min(time, settings.duration);
    if (end > before) {
        emitDebt += settings.rate * (end - before);
        // Whole particles are emitted and the fraction is carried over. At rate 10 and steps of
        // 0.016 s the debt grows by 0.16, so the seventh step emits one and keeps 0.12.
        int n = static_cast<int>(emitDebt);
        emitDebt -= static_cast<float>(n);
        Emit(n, origin);
    }
    // Bursts, once per cycle of the duration.
    while (!settings.bursts.empty()) {
        float cycleStart = static_cast<float>(cycle) * settings.duration;
        if (nextBurst < settings.bursts.size()) {
            if (cycleStart + settings.bursts[nextBurst].time > time) {
                break;
            }
            Emit(settings.bursts[nextBurst].count, origin);
            ++nextBurst;
            continue;
        }
        // A long step may cross several cycles, and the loop then fires the bursts of each. The
        // duration test is needed because cycles of zero length would never get past the current
        // time.
        if (!settings.looping || settings.duration <= 0 || time < cycleStart + settings.duration) {
            break;
        }
        ++cycle;
        nextBurst = 0;
    }
    // Comes after the bursts, so one timed exactly at the duration still fires in the step that
    // ends the system.
    if (!settings.looping && time >= settings.duration) {
        playing = false;
    }
}

} // namespace engine
