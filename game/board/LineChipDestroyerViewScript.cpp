/*
 * Tints a sweep's particles and trail from the id of the fired piece.
 */
#include "game/board/LineChipDestroyerViewScript.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Trail.h"
#include "game/board/ChipDestroyEffect.h"

void LineChipDestroyerViewScript::Awake() { ChipDestroyerViewScript::Awake(); }

void LineChipDestroyerViewScript::SetParticlesColor(int id)
{
    // The sweep's colours are those of the piece bursts.
    std::optional<engine::art::Rgba> rgba = ChipDestroyEffect::ColourOf(id);
    if (!rgba) {
        return;
    }
    engine::Color colour = engine::Color::FromBytes(rgba->r, rgba->g, rgba->b, 255);
    // Particles and trail are each optional, and one is coloured even when the other is absent.
    if (particles != nullptr) {
        particles->Settings().colourMode = engine::ParticleColourMode::ONE;
        particles->Settings().colourA = colour;
    }
    if (auto* trail = GetGameObject()->GetComponent<engine::Trail>()) {
        // The second colour differs only in its zero alpha, so the trail fades out without
        // changing hue.
        trail->SetColors(colour, engine::Color(colour.r, colour.g, colour.b, 0.0f));
    }
}
