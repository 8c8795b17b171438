#pragma once
// An audio source on an object: a clip (by name or given), play, stop, is playing, volume and loop,
// on a mixer channel of its own for its lifetime. Disabling it stops it.

#include <string>

#include "engine/core/Component.h"

namespace engine {

namespace audio {
struct AudioClip;
}

class AudioSource : public Component {
public:
    bool playOnAwake = false;

    std::string TypeName() const override { return "AudioSource"; }

    // Unknown names leave no clip (the system logs them once).
    void SetClip(const std::string& name);
    void SetClip(const audio::AudioClip* clip) { this->clip = clip; }
    const audio::AudioClip* Clip() const { return clip; }
    float Volume() const { return volume; }
    void SetVolume(float value);
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }

    // Starts the clip from its beginning; nothing without a clip.
    void Play();
    void Stop();
    bool IsPlaying() const;
    int Channel() const { return channel; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    const audio::AudioClip* clip = nullptr;
    float volume = 1.0f;
    bool loop = false;
    int channel = -1;
};

} // namespace engine
