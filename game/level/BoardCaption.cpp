/*
 * Derives scale, height and opacity anew from one age counter each frame, so Set replays the whole
 * motion just by zeroing that counter.
 */
#include "game/level/BoardCaption.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/TextLabel.h"

void BoardCaption::Set(int number)
{
    if (label != nullptr) {
        label->text = std::to_string(number);
    }
    age = 0.0f;
}

void BoardCaption::Start() { startY = GetTransform().LocalPosition().y; }

void BoardCaption::Update()
{
    age += engine::Time::DeltaTime();
    float popIn = std::min(1.0f, age / 0.12f);
    float s = 0.6f + 0.4f * popIn;
    engine::Transform& t = GetTransform();
    t.SetLocalScale({s, s, 1});
    engine::Vec3 p = t.LocalPosition();
    if (lifetime > 0.0f) {
        t.SetLocalPosition({p.x, startY + rise * std::min(1.0f, age / lifetime), p.z});
        if (label != nullptr) {
            // Opaque until the last 0.3 seconds: with a lifetime of 1, alpha is 1 up to 0.7 and
            // 0.5 at 0.85.
            float left = lifetime - age;
            label->color.a = std::clamp(left / 0.3f, 0.0f, 1.0f);
        }
        if (age >= lifetime) {
            engine::Destroy(GetGameObject());
        }
    }
}
