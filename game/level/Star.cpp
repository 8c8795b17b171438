#include "game/level/Star.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/SoundManager.h"

void Star::PlayAnimation(bool withSound)
{
    if (fired) {
        return;
    }
    EnableImmediately();
    pop = 1.0f;
    if (withSound) {
        if (SoundManager* sound = SoundManager::instance) {
            sound->PlaySound(sound->starApear);
        }
    }
}

void Star::EnableImmediately()
{
    fired = true;
    if (image != nullptr) {
        image->sprite = "star";
    }
}

void Star::Update()
{
    if (pop <= 0.0f) {
        return;
    }
    pop = std::max(0.0f, pop - engine::Time::DeltaTime() * 2.5f);
    float s = 1.0f + 0.6f * std::sin(std::numbers::pi_v<float> * (1.0f - pop));
    GetTransform().SetLocalScale({s, s, 1});
}
