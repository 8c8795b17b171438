/*
 * Assembles a star and runs its lighting. PlayAnimation switches to the lit look through
 * EnableImmediately and plays the clip; the clip's event comes back through OnAnimationEvent to
 * StartParticles, which activates the sparkles and raises flag. While flag is up, Update waits for
 * the particle system to die and then hides it. EnableImmediately alone lights the star without
 * clip, sparkles or sound.
 */
#include "game/level/Star.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/SoundManager.h"

Star* Star::Build(engine::GameObject* holder, float size)
{
    engine::GameObject* root = engine::GameObject::Create("Star", holder);
    // Kept inactive until all parts are attached, because Awake looks up the animation player and
    // particle system added further down.
    root->SetActive(false);
    auto* star = root->AddComponent<Star>();
    engine::GameObject* emptyObject = engine::GameObject::Create("Empty", root);
    emptyObject->AddComponent<engine::SpriteRenderer>("star_empty")->size = {size, size};
    star->empty = emptyObject;
    star->myRenderer = root->AddComponent<engine::SpriteRenderer>("star");
    star->myRenderer->size = {size, size};
    star->myRenderer->SetEnabled(false);
    engine::GameObject* sparkles = engine::GameObject::Create("Particles", root);
    sparkles->GetTransform().SetLocalPosition({0, 0, -0.05f});
    auto* particles = sparkles->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings& p = particles->Settings();
    p.duration = 0.4f;
    // With a rate of 0 and one burst of 14 at time 0, activating the object is all StartParticles
    // has to do to fire the sparkles.
    p.playOnAwake = true;
    p.rate = 0;
    p.bursts = {{0, 14}};
    p.lifetimeMin = 0.35f;
    p.lifetimeMax = 0.6f;
    // Speeds and sizes follow the star's size: 50 gives speeds of 100 to 200 and sparkles of 9 to
    // 15.
    p.speedMin = size * 2.0f;
    p.speedMax = size * 4.0f;
    p.sizeMin = size * 0.18f;
    p.sizeMax = size * 0.3f;
    p.endSize = 0.2f;
    p.spread = 180;
    p.drag = 2;
    p.sprite = "spark";
    p.colourA = engine::Color::FromBytes(255, 236, 120);
    p.colourB = engine::Color::FromBytes(255, 255, 255);
    sparkles->SetActive(false);
    star->myParticleSystem = sparkles;
    auto* animation = root->AddComponent<engine::AnimationPlayer>();
    // The event shares its time, 0.18 s, with the peak scale of 1.45, so the sparkles burst as the
    // star is largest; it then dips to 0.92 and rests at 1.
    animation->AddClip(engine::anim::AnimationClip(APPEAR_CLIP)
                           .Scale("", {{0, 0.2f}, {0.18f, 1.45f}, {0.32f, 0.92f}, {0.42f, 1}})
                           .Event(0.18f, "StartParticles"));
    animation->SetDefaultClip(APPEAR_CLIP);
    animation->playOnEnable = false;
    root->SetActive(true);
    return star;
}

void Star::Awake()
{
    if (myAnimation == nullptr) {
        myAnimation = GetGameObject()->GetComponent<engine::AnimationPlayer>();
    }
    if (myParticleSystem != nullptr) {
        myParticleSystemScript = myParticleSystem->GetComponent<engine::ParticleSystem>();
    }
}

void Star::EnableImmediately()
{
    fired = true;
    if (myRenderer != nullptr) {
        myRenderer->SetEnabled(true);
    }
    if (empty != nullptr) {
        empty->SetActive(false);
    }
}

void Star::PlayAnimation(bool withSound)
{
    EnableImmediately();
    if (myAnimation != nullptr) {
        myAnimation->Play();
    }
    if (withSound) {
        if (SoundManager* sound = SoundManager::instance) {
            sound->PlaySound(sound->starApear, true);
        }
    }
}

void Star::StartParticles()
{
    if (myParticleSystem != nullptr) {
        myParticleSystem->SetActive(true);
    }
    // Tells Update that a burst is running and must be hidden when it ends.
    flag = true;
}

void Star::OnAnimationEvent(const std::string& name)
{
    if (name == "StartParticles") {
        StartParticles();
    }
}

void Star::Update()
{
    // The burst has had its frame and every sparkle is gone.
    if (flag && myParticleSystemScript != nullptr && !myParticleSystemScript->IsAlive()) {
        myParticleSystem->SetActive(false);
        flag = false;
    }
}
