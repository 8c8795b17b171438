/*
 * Builds animation clips and reads values out of their tracks. The shorthand methods make a track
 * and pass it to Add, which sorts its keys by time; sampling and the length calculation rely on
 * that order, so a track sampled without going through Add must already be sorted. Each building
 * method returns the clip itself, so calls can be chained.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine::anim {

float Track::Sample(float time) const
{
    if (keys.empty()) {
        return 0;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // Finds the first key later than the time. The two returns above leave only times strictly
    // between the first and last key, so both this key and the one before it exist.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    float t = span > 0 ? (time - a.time) / span : 1.0f;
    // The earlier key decides the shape of the whole span. With keys (0, 0) and (2, 10) at time
    // 0.5, t is 0.25: linear gives 2.5, smooth eases t to 0.15625 and gives 1.5625, step stays at
    // 0.
    switch (a.interpolation) {
    case Interpolation::STEP:
        return a.value;
    case Interpolation::SMOOTH:
        t = t * t * (3.0f - 2.0f * t);
        break;
    case Interpolation::LINEAR:
        break;
    }
    return a.value + (b.value - a.value) * t;
}

const std::string& Track::SpriteAt(float time) const
{
    // Static, because the method returns a reference that must outlive the call.
    static const std::string none;
    const std::string* result = &none;
    for (const Keyframe& k : keys) {
        if (k.time <= time) {
            result = &k.sprite;
        }
    }
    return *result;
}

AnimationClip::AnimationClip(std::string clipName, bool looping) : name(std::move(clipName)), loop(looping) {}

float AnimationClip::Length() const
{
    // Negative means not set. Zero or more replaces the computed length, even when keys or events
    // lie later.
    if (explicitLength >= 0) {
        return explicitLength;
    }
    float length = 0;
    for (const Track& t : tracks) {
        if (!t.keys.empty()) {
            length = std::max(length, t.keys.back().time);
        }
    }
    for (const AnimationEvent& e : events) {
        length = std::max(length, e.time);
    }
    return length;
}

AnimationClip& AnimationClip::Add(Track track)
{
    // Stable, so keys with equal times keep the order they were given in. Between other keys, such
    // a pair makes a jump: the curve runs up to the first value and continues from the second.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    tracks.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::Curve(std::string_view path, Property property,
                                    std::initializer_list<std::pair<float, float>> keys, Interpolation interpolation)
{
    Track track;
    track.path = std::string(path);
    track.property = property;
    for (auto [time, value] : keys) {
        track.keys.push_back({time, value, interpolation, {}});
    }
    return Add(std::move(track));
}

AnimationClip& AnimationClip::Scale(std::string_view path, std::initializer_list<std::pair<float, float>> keys,
                                    Interpolation interpolation)
{
    Curve(path, Property::SCALE_X, keys, interpolation);
    return Curve(path, Property::SCALE_Y, keys, interpolation);
}

AnimationClip& AnimationClip::Active(std::string_view path, std::initializer_list<std::pair<float, bool>> keys)
{
    Track track;
    track.path = std::string(path);
    track.property = Property::ACTIVE;
    for (auto [time, on] : keys) {
        track.keys.push_back({time, on ? 1.0f : 0.0f, Interpolation::STEP, {}});
    }
    return Add(std::move(track));
}

AnimationClip& AnimationClip::Sprites(std::string_view path, std::initializer_list<std::pair<float, std::string>> keys)
{
    Track track;
    track.path = std::string(path);
    track.property = Property::SPRITE;
    for (const auto& [time, sprite] : keys) {
        // The number is a filler: sprite tracks are read through SpriteAt, which looks only at the
        // time and the name.
        track.keys.push_back({time, 0, Interpolation::STEP, sprite});
    }
    return Add(std::move(track));
}

AnimationClip& AnimationClip::Event(float time, std::string eventName)
{
    events.push_back({time, std::move(eventName)});
    // Events at the same time keep the order they were added in, which is also the order they fire
    // in.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return *this;
}

} // namespace engine::anim
