#pragma once
// A named animation built in code: keyframed tracks over local position, scale, rotation, colour and
// alpha, sprite and active state of the player's object or of a child (by path), and events at given
// times. Shared by every object that plays it; sampling has no side effects.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::anim {

enum class Property {
    POSITION_X, POSITION_Y, POSITION_Z, // on UI elements x and y are the anchored position
    SCALE_X, SCALE_Y, SCALE_Z,
    ROTATION,                      // degrees about z
    COLOR_R, COLOR_G, COLOR_B,     // of the sprite, image or label on the target
    ALPHA,                         // of the sprite, image, label or opacity group on the target
    ACTIVE,                        // value > 0.5: active
    SPRITE,                        // keys carry sprite names
};

enum class Interpolation { LINEAR, SMOOTH, STEP };

struct Keyframe {
    float time = 0;
    float value = 0;
    Interpolation interpolation = Interpolation::LINEAR; // towards the next key
    std::string sprite;                                   // SPRITE tracks only
};

struct Track {
    std::string path; // child path from the player's object ("" = the object itself, "a/b" walks down)
    Property property = Property::POSITION_X;
    std::vector<Keyframe> keys; // sorted by time

    // Before the first key: the first value; after the last: the last value.
    float Sample(float time) const;
    // The sprite key in force at this time (empty before the first).
    const std::string& SpriteAt(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string name; // delivered to the AnimationEventReceiver components on the player's object
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name, bool loop = false);

    const std::string& Name() const { return name; }
    bool Loop() const { return loop; }
    // The latest key or event time, unless set longer.
    float Length() const;
    void SetLength(float seconds) { explicitLength = seconds; }

    AnimationClip& Add(Track track);
    // Shorthands: keys as (time, value) pairs, linear.
    AnimationClip& Curve(std::string_view path, Property property, std::initializer_list<std::pair<float, float>> keys,
                         Interpolation interpolation = Interpolation::LINEAR);
    // Uniform scale on x and y.
    AnimationClip& Scale(std::string_view path, std::initializer_list<std::pair<float, float>> keys,
                         Interpolation interpolation = Interpolation::SMOOTH);
    AnimationClip& Active(std::string_view path, std::initializer_list<std::pair<float, bool>> keys);
    AnimationClip& Sprites(std::string_view path, std::initializer_list<std::pair<float, std::string>> keys);
    AnimationClip& Event(float time, std::string name);

    const std::vector<Track>& Tracks() const { return tracks; }
    const std::vector<AnimationEvent>& Events() const { return events; }

private:
    std::string name;
    bool loop;
    float explicitLength = -1;
    std::vector<Track> tracks;
    std::vector<AnimationEvent> events;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

} // namespace engine::anim
