/*
 * Shows one colour change with two sparkle emitters, each on its own child object. Initialize
 * builds and colours them, and Sync then follows the progress it is given. The first Sync without
 * progress marks the landing and stops the emitters; later ones wait for the last sparks to fade
 * before Finished turns true. Nothing here resets that end state, so one instance serves one
 * change.
 */
#include "game/board/ChipChanger.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

std::optional<engine::Color> ChipChanger::EndColour(int colour)
{
    switch (colour) {
    case 1: return engine::Color::FromBytes(244, 139, 5);
    case 2:
    case 3: return engine::Color::FromBytes(244, 5, 5);
    case 4: return engine::Color::FromBytes(244, 5, 255);
    case 5: return engine::Color::FromBytes(0, 98, 198);
    case 6: return engine::Color::FromBytes(0, 219, 38);
    case 7: return engine::Color::FromBytes(57, 135, 129);
    default: return std::nullopt;
    }
}

void ChipChanger::Initialize(int row, int column, uint64_t followed, int id1, int id2)
{
    r = row;
    c = column;
    serial = followed;
    for (size_t i = 0; i < particles.size(); ++i) {
        // Existing emitters are kept, so a second call changes just the cell, the serial and the
        // colours.
        if (particles[i] == nullptr) {
            engine::GameObject* child = engine::GameObject::Create("Sparkles", GetGameObject());
            engine::ParticleSettings s;
            s.looping = true;
            s.duration = 0.75f;
            // The first emitter gives many small, fast sparks; the second gives fewer, larger and
            // slower ones.
            s.rate = i == 0 ? 40.0f : 14.0f;
            s.lifetimeMin = 0.25f;
            s.lifetimeMax = 0.5f;
            s.speedMin = 0.3f;
            s.speedMax = i == 0 ? 1.2f : 0.5f;
            s.sizeMin = i == 0 ? 0.06f : 0.14f;
            s.sizeMax = i == 0 ? 0.14f : 0.26f;
            s.endSize = 0.2f;
            s.shape = engine::EmitterShape::CIRCLE;
            s.shapeRadius = 0.35f;
            s.spread = 180.0f;
            s.colourMode = engine::ParticleColourMode::GRADIENT;
            s.sprite = i == 0 ? "particle" : "board/sparkle";
            s.sortingOrder = 40;
            particles[i] = child->AddComponent<engine::ParticleSystem>(s);
        }
    }
    SetParticlesColor(id1, id2);
}

void ChipChanger::SetParticlesColor(int /*color1*/, int color2)
{
    // From white to the target's colour; an unknown colour ends in nothing.
    const engine::Color end = EndColour(color2).value_or(engine::Color::Clear());
    for (engine::ParticleSystem* p : particles) {
        if (p != nullptr) {
            p->Settings().colourA = engine::Color::White();
            p->Settings().colourB = end;
        }
    }
}

void ChipChanger::Sync(std::optional<float> progress)
{
    if (progress) {
        per = *progress;
    } else if (!landed) {
        landed = true;
        per = 1.0f;
        for (engine::ParticleSystem* p : particles) {
            if (p != nullptr) {
                p->Stop();
            }
        }
    }
    // Counted after the stop above, so with no spark alive the landing and the finish fall in the
    // same call.
    bool live = false;
    for (engine::ParticleSystem* p : particles) {
        live = live || (p != nullptr && p->HasLiveParticles());
    }
    // Stays true once a spark has been seen, even after all have faded.
    active = active || live;
    // Gone once landed and every spark has faded (or never came, without a renderer).
    if (landed && !live) {
        finished = true;
    }
}
