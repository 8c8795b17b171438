#pragma once
// One piece of music as the scene sets it: the clip and its own volume.

#include "engine/audio/AudioClip.h"

// Responsibility: a music clip with its volume.
class Music {
public:
    Music() = default;
    explicit Music(const engine::audio::AudioClip* musicClip, float musicVolume = 1.0f);

    const engine::audio::AudioClip* clip = nullptr;
    float volume = 1.0f;
};
