/*
 * Helpers that turn note numbers into frequencies and build one-note recipes, whose remaining
 * fields the caller can still change.
 */
#include "engine/audio/SoundRecipe.h"

#include <cmath>

namespace engine::audio {

float SoundRecipe::Midi(float note)
{
    // Twelve steps double the frequency: 81 gives 880 Hz, and 60 gives 440 * 2^(-0.75), about
    // 261.6 Hz.
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

SoundRecipe SoundRecipe::Tone(std::vector<float> frequencies, float length, Wave wave, float volume)
{
    SoundRecipe r;
    Note n;
    n.frequencies = std::move(frequencies);
    n.length = length;
    n.wave = wave;
    n.volume = volume;
    r.Add(n);
    return r;
}

SoundRecipe SoundRecipe::Noise(float length, float brightness, float volume)
{
    SoundRecipe r;
    Note n;
    n.wave = Wave::NOISE;
    n.length = length;
    n.brightness = brightness;
    n.volume = volume;
    n.sustain = 0.4f;
    r.Add(n);
    return r;
}

} // namespace engine::audio
