/*
 * Awake resolves each listed object to its particle system, and both the direct calls and the
 * animation events then reach it by index through At. A bad index ends in a warning rather than a
 * call.
 */
#include "game/foundation/ParticlesPlayStop.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"

void ParticlesPlayStop::Awake()
{
    particleSystems.clear();
    for (engine::GameObject* object : objects) {
        // Nulls are stored too, so that a system keeps the index of its object.
        particleSystems.push_back(object != nullptr ? object->GetComponent<engine::ParticleSystem>() : nullptr);
    }
}

engine::ParticleSystem* ParticlesPlayStop::At(int number) const
{
    if (number < 0 || number >= static_cast<int>(particleSystems.size()) || particleSystems[static_cast<size_t>(number)] == nullptr) {
        engine::log::Warning("ParticlesPlayStop '{}': no particle system {}", GetGameObject()->Path(), number);
        return nullptr;
    }
    return particleSystems[static_cast<size_t>(number)];
}

void ParticlesPlayStop::StartParticles(int number)
{
    if (engine::ParticleSystem* system = At(number)) {
        system->Play();
    }
}

void ParticlesPlayStop::StopParticles(int number)
{
    if (engine::ParticleSystem* system = At(number)) {
        system->Stop();
    }
}

void ParticlesPlayStop::OnAnimationEvent(const std::string& name)
{
    // "StartParticles:3" splits at the colon into the action "StartParticles" and the number 3; a
    // name without a colon is ignored.
    size_t colon = name.find(':');
    if (colon == std::string::npos) {
        return;
    }
    int number = -1;
    const char* first = name.data() + colon + 1;
    const char* last = name.data() + name.size();
    auto [end, error] = std::from_chars(first, last, number);
    // The digits must fill the rest of the name: "StopParticles:2x" and "StopParticles:" are both
    // dropped silently.
    if (error != std::errc() || end != last) {
        return;
    }
    std::string_view what(name.data(), colon);
    if (what == "StartParticles") {
        StartParticles(number);
    } else if (what == "StopParticles") {
        StopParticles(number);
    }
}
