/*
 * Builds a volcano sprite with a looping smoke emitter and ties the smoke's gravity to the map's
 * scale. The gravity is set at Start and again whenever the screen size differs from the one last
 * seen, so a scale change without a resize is not picked up here.
 */
#include "game/map/Volcano.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/map/MapController.h"

Volcano* Volcano::Build(engine::GameObject* parent, engine::Vec3 at, float size, const std::string& sprite)
{
    engine::GameObject* root = engine::GameObject::Create("Volcano", parent);
    root->SetActive(false);
    root->GetTransform().SetLocalPosition(at);
    root->AddComponent<engine::SpriteRenderer>(sprite)->size = {size, size};
    engine::GameObject* smoke = engine::GameObject::Create("Smoke", root);
    // The smoke rises from above the sprite's centre: a size of 2 puts it 0.8 higher.
    smoke->GetTransform().SetLocalPosition({0, size * 0.4f, -0.01f});
    engine::ParticleSettings settings;
    settings.looping = true;
    settings.rate = 5;
    settings.lifetimeMin = 1.6f;
    settings.lifetimeMax = 2.4f;
    settings.speedMin = 0.4f;
    settings.speedMax = 0.8f;
    settings.spread = 18;
    settings.sizeMin = 0.3f;
    settings.sizeMax = 0.5f;
    settings.endSize = 2.2f;
    settings.sprite = "circle_soft";
    settings.colourA = engine::Color(0.45f, 0.42f, 0.42f, 0.6f);
    // At 5 particles a second living at most 2.4 seconds, about 12 are alive at once, well under
    // this cap.
    settings.maxParticles = 24;
    auto* particles = smoke->AddComponent<engine::ParticleSystem>(settings);
    auto* volcano = root->AddComponent<Volcano>();
    volcano->particles = particles;
    // Switched on only after the emitter has been handed to the component.
    root->SetActive(true);
    return volcano;
}

void Volcano::ResizeGravityModifier()
{
    lastScreenSize = engine::Camera::ScreenSize();
    if (particles != nullptr && MapController::instance != nullptr) {
        // Gravity is proportional to scale: with the default factor, a scale of 100 gives -0.004 *
        // 100 = -0.4.
        particles->Settings().gravity = gravityModifierPerScale * MapController::instance->GetScale();
    }
}

void Volcano::Start() { ResizeGravityModifier(); }

void Volcano::Update()
{
    engine::Vec2 size = engine::Camera::ScreenSize();
    if (size.x != lastScreenSize.x || size.y != lastScreenSize.y) {
        ResizeGravityModifier();
    }
}
