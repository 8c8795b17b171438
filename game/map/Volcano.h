#pragma once
// Volcano: the smoke over a volcano of the map; its particles fall back as fast at any map scale.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

// Responsibility: keeps the smoke's gravity in step with the map's scale.
class Volcano : public engine::Component {
public:
    float gravityModifierPerScale = -0.004f;
    engine::ParticleSystem* particles = nullptr;
    engine::Vec2 lastScreenSize;

    // Builds a smoking volcano under a parent, at a local point, `size` map units wide.
    static Volcano* Build(engine::GameObject* parent, engine::Vec3 at, float size, const std::string& sprite);
    void ResizeGravityModifier();

    std::string TypeName() const override { return "Volcano"; }

protected:
    void Start() override;
    void Update() override;
};
