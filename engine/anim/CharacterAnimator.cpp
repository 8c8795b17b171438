/*
 * Poses a target transform from a timer, with offsets worked out from a rest pose captured once.
 * SetAnimation, or AddAnimation when idle, starts an animation; Update then counts down any delay,
 * advances the time and calls Pose. When a non-looping animation ends, Update puts the target back
 * at rest and takes the next queue entry or stops playing. Pose and Rest do nothing until the rest
 * pose has been captured.
 */
#include "engine/anim/CharacterAnimator.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

float CharacterAnimator::AnimationLength(const std::string& name) const
{
    // Zero and negative lengths count as unset and give the default.
    auto it = lengths.find(name);
    return it != lengths.end() && it->second > 0 ? it->second : defaultLength;
}

Transform* CharacterAnimator::Target()
{
    if (target.empty()) {
        return &GetTransform();
    }
    GameObject* child = GetGameObject()->FindChild(target);
    return child != nullptr ? &child->GetTransform() : nullptr;
}

void CharacterAnimator::CaptureRest()
{
    // Captured once only: a later capture could take a half-played pose as the rest. If the target
    // is not found, nothing is stored and the next call tries again.
    if (restCaptured) {
        return;
    }
    if (Transform* t = Target()) {
        restPosition = t->LocalPosition();
        restScale = t->LocalScale();
        restRotation = t->LocalRotation();
        restCaptured = true;
    }
}

void CharacterAnimator::Start()
{
    CaptureRest();
}

void CharacterAnimator::SetAnimation(int track, const std::string& name, bool looping)
{
    if (track != 0) {
        return;
    }
    CaptureRest();
    queue.clear();
    current = name;
    loop = looping;
    playing = true;
    time = 0;
    wait = 0;
    Pose(0);
}

void CharacterAnimator::AddAnimation(int track, const std::string& name, bool looping, float delay)
{
    if (track != 0) {
        return;
    }
    if (!playing) {
        SetAnimation(track, name, looping);
        // Set after SetAnimation, which resets the wait to zero.
        wait = delay;
        return;
    }
    queue.push_back({name, looping, delay});
}

void CharacterAnimator::Stop()
{
    queue.clear();
    playing = false;
    current.clear();
    time = 0;
    Rest();
}

void CharacterAnimator::OnDisable()
{
    if (playing) {
        Rest();
    }
}

void CharacterAnimator::Rest()
{
    if (Transform* t = Target(); t != nullptr && restCaptured) {
        t->SetLocalPosition(restPosition);
        t->SetLocalScale(restScale);
        t->SetLocalRotation(restRotation);
    }
}

void CharacterAnimator::Pose(float t)
{
    Transform* tr = Target();
    if (tr == nullptr || !restCaptured) {
        return;
    }
    float length = AnimationLength(current);
    // 0..1 through one cycle; a negative time scale plays the cycle backwards.
    float u = length > 0 ? std::fmod(t, length) / length : 0;
    // fmod keeps the sign of t: at t = -0.25 and length 1, u is -0.25 and becomes 0.75.
    if (u < 0) {
        u += 1;
    }
    float arc = std::sin(PI * u);
    float wave = std::sin(2.0f * PI * u);
    Vec3 p = restPosition;
    Vec3 s = restScale;
    float r = restRotation;
    // Taken without sign, so a target flipped with a negative y scale still hops upwards.
    float h = std::fabs(restScale.y);
    // Animation names come capitalised from the characters ("Blink", "Idle_Blink", "Vision").
    std::string name = current;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
    // The first match wins, so "idle_blink" blinks rather than breathes.
    if (has("blink")) {
        s.y = restScale.y * (1.0f - 0.2f * arc);
        s.x = restScale.x * (1.0f + 0.05f * arc);
    } else if (has("jump")) {
        p.y += 0.3f * h * arc;
        // Squash on the ground at both ends, stretch in the air.
        float squash = u < 0.15f ? (0.15f - u) / 0.15f : (u > 0.85f ? (u - 0.85f) / 0.15f : 0.0f);
        // At u = 0.075 squash is 0.5 and arc about 0.23, so the height is about 0.94 of rest.
        s.y = restScale.y * (1.0f - 0.15f * squash + 0.08f * arc);
        s.x = restScale.x * (1.0f + 0.12f * squash);
    } else if (has("vision") || has("look") || has("turn") || has("left") || has("right")) {
        r = restRotation + 10.0f * wave;
        p.x += 0.04f * h * wave;
    } else if (has("idle")) {
        s.y = restScale.y * (1.0f + 0.03f * wave);
        s.x = restScale.x * (1.0f - 0.015f * wave);
    } else {
        p.y += 0.06f * h * arc;
    }
    tr->SetLocalPosition(p);
    tr->SetLocalScale(s);
    tr->SetLocalRotation(r);
}

void CharacterAnimator::Update()
{
    if (!playing) {
        return;
    }
    float dt = Time::DeltaTime() * timeScale;
    // The delay runs on scaled time too, and a delayed queue entry stays at rest until it is over.
    if (wait > 0) {
        wait -= dt;
        return;
    }
    time += dt;
    float length = AnimationLength(current);
    if (!loop && time >= length) {
        Rest();
        if (!queue.empty()) {
            // Copied out because pop_front destroys the entry.
            Queued next = queue.front();
            queue.pop_front();
            current = next.name;
            loop = next.loop;
            time = 0;
            wait = next.delay;
            return;
        }
        playing = false;
        return;
    }
    Pose(time);
}

} // namespace engine
