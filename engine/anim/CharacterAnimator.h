#pragma once
// Stands in for a skeletal animation runtime on an animated character: named animations on track 0
// set with SetAnimation(track, name, loop) (AddAnimation queues the next), a time scale, stop and
// "is playing", with the length of each named animation set per character. It moves the character's
// sprite procedurally by the animation's name, in any case: "blink" squashes briefly, "jump" hops,
// "vision", "look", "turn", "left" and "right" look around, "idle" breathes, anything else bobs. A
// negative time scale plays a looping animation backwards.

#include <deque>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CharacterAnimator : public Component {
public:
    float timeScale = 1.0f;
    // The child (path) whose transform moves; empty moves this object.
    std::string target;
    float defaultLength = 1.0f;

    std::string TypeName() const override { return "CharacterAnimator"; }

    void SetAnimationLength(const std::string& name, float seconds) { lengths[name] = seconds; }
    float AnimationLength(const std::string& name) const;

    // Track 0 only: other tracks are ignored.
    void SetAnimation(int track, const std::string& name, bool loop);
    void AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
    // Ends every animation and puts the sprite back at rest.
    void Stop();
    bool IsPlaying() const { return playing; }
    const std::string& CurrentAnimation() const { return current; }
    float TrackTime() const { return time; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Queued {
        std::string name;
        bool loop;
        float delay;
    };
    class Transform* Target();
    void CaptureRest();
    void Pose(float t);
    void Rest();

    std::map<std::string, float> lengths;
    std::deque<Queued> queue;
    std::string current;
    bool loop = false;
    bool playing = false;
    float time = 0;
    float wait = 0;
    bool restCaptured = false;
    Vec3 restPosition;
    Vec3 restScale{1, 1, 1};
    float restRotation = 0;
};

} // namespace engine
