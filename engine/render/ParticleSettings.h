#pragma once
// What a particle system emits: lifetime, speed, size, rotation, gravity, start colour (one colour, a
// random pick between two, or a two-key gradient over the system's duration), a tint reached at the
// end of each life, emission rate and bursts, the emitter's shape.

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class ParticleColourMode { ONE, RANDOM_BETWEEN_TWO, GRADIENT };
enum class EmitterShape { POINT, CIRCLE, CONE, BOX };

struct ParticleBurst {
    float time = 0;
    int count = 10;
};

struct ParticleSettings {
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    float lifetimeMin = 1.0f;
    float lifetimeMax = 1.0f;
    float speedMin = 1.0f;
    float speedMax = 1.0f;
    float sizeMin = 0.2f;
    float sizeMax = 0.2f;
    float rotationMin = 0; // degrees
    float rotationMax = 0;
    float angularSpeedMin = 0; // degrees per second
    float angularSpeedMax = 0;
    float gravity = 0;     // multiples of 9.81 world units per second squared, downwards
    float drag = 0;        // share of the speed lost per second
    ParticleColourMode colourMode = ParticleColourMode::ONE;
    Color colourA = Color::White();
    Color colourB = Color::White();
    Color endTint = Color::White(); // multiplies the start colour, reached at the end of the lifetime
    float endSize = 1.0f;  // size factor reached at the end of the lifetime
    bool fadeOut = true;   // alpha falls to 0 over the last third of the lifetime
    float rate = 10.0f;    // per second while playing
    std::vector<ParticleBurst> bursts;
    int maxParticles = 500;
    EmitterShape shape = EmitterShape::CONE;
    float shapeRadius = 0;      // circle, cone: where particles start
    Vec2 boxSize{1, 1};         // box
    float direction = 90;       // degrees; 90 is up
    float spread = 25;          // cone half-angle, degrees
    bool worldSpace = true;     // particles stay where they were emitted when the emitter moves
    std::string sprite = "particle";
    int sortingOrder = 0;
};

} // namespace engine
