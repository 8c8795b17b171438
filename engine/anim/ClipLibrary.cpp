/*
 * Builds each clip from key lists of {time, value} placed at fractions of the duration, so
 * changing the duration keeps the shape of the motion.
 */
#include "engine/anim/ClipLibrary.h"

namespace engine::anim {

AnimationClip ClipLibrary::PopIn(const std::string& name, const std::string& path, float s)
{
    AnimationClip clip(name);
    clip.Scale(path, {{0, 0}, {s * 0.7f, 1.08f}, {s, 1}});
    clip.Curve(path, Property::ALPHA, {{0, 0}, {s * 0.5f, 1}});
    return clip;
}

AnimationClip ClipLibrary::FallDown(const std::string& name, const std::string& path, float distance, float s)
{
    AnimationClip clip(name);
    // With distance 400 and 0.45 s: 400 at 0, -16 at 0.27, 6 at 0.36, 0 at 0.45.
    clip.Curve(path, Property::POSITION_Y,
               {{0, distance}, {s * 0.6f, -distance * 0.04f}, {s * 0.8f, distance * 0.015f}, {s, 0}},
               Interpolation::SMOOTH);
    clip.Curve(path, Property::ALPHA, {{0, 0}, {s * 0.4f, 1}});
    return clip;
}

AnimationClip ClipLibrary::FadeOut(const std::string& name, const std::string& path, float s)
{
    AnimationClip clip(name);
    clip.Scale(path, {{0, 1}, {s, 0.9f}});
    clip.Curve(path, Property::ALPHA, {{0, 1}, {s, 0}});
    return clip;
}

AnimationClip ClipLibrary::Pulse(const std::string& name, const std::string& path, float amount, float period)
{
    AnimationClip clip(name, true);
    // The first and last keys are equal, so the loop repeats without a jump.
    clip.Scale(path, {{0, 1}, {period * 0.5f, 1 + amount}, {period, 1}});
    return clip;
}

} // namespace engine::anim
