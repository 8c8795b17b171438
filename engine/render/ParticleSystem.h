#pragma once
// A particle system on an object: the simulation (settings, play, stop, emit N, alive count, "has
// live particles") advanced in the animation phase with game time, drawn as sprites. Plays on enable
// when playOnAwake is set; disabling stops it and clears its particles.

#include "engine/render/Drawable.h"
#include "engine/render/ParticleSimulation.h"

namespace engine {

class ParticleSystem : public Drawable {
public:
    ParticleSystem();
    explicit ParticleSystem(const ParticleSettings& settings);

    std::string TypeName() const override { return "ParticleSystem"; }

    ParticleSettings& Settings() { return simulation.Settings(); }
    void Play() { simulation.Play(); }
    void Stop(bool clear = false) { simulation.Stop(clear); }
    void Clear() { simulation.Clear(); }
    void Emit(int count);
    bool IsPlaying() const { return simulation.IsPlaying(); }
    bool IsAlive() const { return simulation.IsAlive(); }
    bool HasLiveParticles() const { return simulation.AliveCount() > 0; }
    int AliveCount() const { return simulation.AliveCount(); }
    const ParticleSimulation& Simulation() const { return simulation; }

    void Advance(float dt) override;
    void Draw(RenderContext& context) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec3 Origin() const;
    ParticleSimulation simulation;
};

} // namespace engine
