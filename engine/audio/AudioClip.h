#pragma once
// A sound held in memory: 16-bit stereo samples at the mixer's rate, made by the synthesiser.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio {

struct AudioClip {
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int CHANNELS = 2;

    std::string name;
    std::vector<int16_t> samples; // interleaved left, right
    bool loopable = false;        // made to repeat seamlessly (music)

    size_t Frames() const { return samples.size() / CHANNELS; }
    double Length() const { return static_cast<double>(Frames()) / SAMPLE_RATE; }
};

} // namespace engine::audio
