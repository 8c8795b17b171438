#pragma once
// The particle simulation behind particle system components: emission over time and in bursts,
// motion under gravity and drag, size, rotation and colour over each particle's lifetime. Plain and
// deterministic for a given seed; cosmetic draws use their own random stream so that the game's
// global generator is never disturbed by how many particles flew.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSettings.h"

namespace engine {

struct Particle {
    Vec3 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 0.2f;
    float size = 0.2f;
    float rotation = 0;
    float angularSpeed = 0;
    Color startColour = Color::White();
    Color colour = Color::White();
};

class ParticleSimulation {
public:
    explicit ParticleSimulation(ParticleSettings settings = {}, uint64_t seed = 0x5eed);

    ParticleSettings& Settings() { return settings; }
    const ParticleSettings& Settings() const { return settings; }

    // Starts (or restarts) emission from the beginning of the duration; live particles stay.
    void Play();
    // Ends emission; live particles finish their lives unless cleared.
    void Stop(bool clear = false);
    void Clear() { particles.clear(); }
    // Emits now, at the emitter's position, regardless of playing.
    void Emit(int count, Vec3 emitterPosition);
    // Advances by dt seconds with the emitter at this world position.
    void Step(float dt, Vec3 emitterPosition);

    bool IsPlaying() const { return playing; }
    bool IsEmitting() const { return playing; }
    int AliveCount() const { return static_cast<int>(particles.size()); }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing || !particles.empty(); }
    float Time() const { return time; }
    const std::vector<Particle>& Particles() const { return particles; }
    // Particles emitted in local space move with the emitter by this offset (the component applies it).
    bool WorldSpace() const { return settings.worldSpace; }

private:
    void Spawn(Vec3 origin);

    ParticleSettings settings;
    RandomGenerator random;
    std::vector<Particle> particles;
    bool playing = false;
    float time = 0;
    float emitDebt = 0;
    size_t nextBurst = 0;
    int cycle = 0;
};

} // namespace engine
