#pragma once
// Plays named clips on its object and children: a default clip played when the object is enabled,
// Play() / Play(name) / Stop(), per-clip time, speed and normalised time. Playing a clip stops the
// others on this player; playing the clip that already plays does not rewind it. A clip that does
// not loop stops applying at its end, but its time keeps growing, so a normalised time read later is
// past 1 and a test such as "passed 0.8" is never missed. Events fire as the time passes them.

#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

class AnimationPlayer : public Component {
public:
    struct State {
        anim::ClipPtr clip;
        float time = 0;
        float speed = 1;
        bool playing = false; // applying the clip
        bool timing = false;  // its time runs (also after a non-looping end)
        bool fresh = false;   // started this frame: events at time 0 still due

        float Length() const { return clip ? clip->Length() : 0; }
        float NormalizedTime() const
        {
            float l = Length();
            return l > 0 ? time / l : (timing ? 1.0f : 0.0f);
        }
    };

    bool playOnEnable = true;
    float speed = 1.0f; // for every clip, times each clip's own speed

    std::string TypeName() const override { return "AnimationPlayer"; }

    void AddClip(anim::ClipPtr clip);
    void AddClip(anim::AnimationClip clip);
    void SetDefaultClip(const std::string& name) { defaultClip = name; }
    const std::string& DefaultClip() const { return defaultClip; }
    bool HasClip(const std::string& name) const { return states.count(name) != 0; }

    // The default clip; false (logged) when there is none.
    bool Play();
    bool Play(const std::string& name);
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;

    // Null for an unknown clip.
    State* GetState(const std::string& name);
    float Time(const std::string& name) const;
    float NormalizedTime(const std::string& name) const;
    void SetTime(const std::string& name, float seconds);
    void SetSpeed(const std::string& name, float value);
    void Rewind(const std::string& name) { SetTime(name, 0); }
    // Applies the pose of every clip that plays (or of the named clip at its current time) now.
    void Sample();
    void Sample(const std::string& name);

    // One step of the animation phase; the presentation system calls it after late updates.
    void Advance(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(const State& state, float time);
    void FireEvents(const State& state, float from, float to, bool includeFrom);
    GameObject* Resolve(const std::string& path);

    std::map<std::string, State> states;
    std::string defaultClip;
    std::map<std::string, Ref<GameObject>> targets;
};

} // namespace engine
