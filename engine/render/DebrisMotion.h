#pragma once
// The motion of a simple debris body: gravity, a one-time force (an impulse on unit mass), a torque
// (an angular impulse), and a lifetime after which the body is done. Plain, so tests can step it.

#include "engine/core/Math.h"

namespace engine {

class DebrisMotion {
public:
    Vec2 velocity;
    float angularVelocity = 0; // degrees per second
    float gravityScale = 1.0f; // multiples of 9.81 world units per second squared
    float mass = 1.0f;
    float lifetime = 2.0f;     // seconds; <= 0 lives for ever
    float age = 0;

    // Applied once, as an impulse: velocity changes by force / mass.
    void AddForce(Vec2 force) { velocity += force / (mass > 0 ? mass : 1.0f); }
    void AddTorque(float degreesPerSecond) { angularVelocity += degreesPerSecond / (mass > 0 ? mass : 1.0f); }

    // Moves a position and a rotation by dt seconds.
    void Step(float dt, Vec3& position, float& rotation)
    {
        age += dt;
        velocity.y -= gravityScale * 9.81f * dt;
        position.x += velocity.x * dt;
        position.y += velocity.y * dt;
        rotation += angularVelocity * dt;
    }
    bool Expired() const { return lifetime > 0 && age >= lifetime; }
};

} // namespace engine
