#pragma once
// A sound held in memory: 16-bit stereo samples at the mixer's rate, made by the synthesiser. A clip
// handed out by the audio system may still be in the making on a worker thread: its length is known
// at once, its samples are read through Samples(), which waits for them (or makes them) first.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/BackgroundJob.h"

namespace engine::audio {

struct AudioClip {
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int CHANNELS = 2;

    std::string name;
    std::vector<int16_t> samples; // interleaved left, right; written by the maker, read via Samples()
    bool loopable = false;        // made to repeat seamlessly (music)
    size_t frameCount = 0;        // samples per channel, known before they are made
    std::shared_ptr<BackgroundJob> making; // set while the samples may still be in the making

    void Wait() const
    {
        if (making) {
            making->Finish();
        }
    }
    const std::vector<int16_t>& Samples() const
    {
        Wait();
        return samples;
    }
    bool IsReady() const { return !making || making->IsDone(); }
    size_t Frames() const { return frameCount; }
    double Length() const { return static_cast<double>(Frames()) / SAMPLE_RATE; }
};

} // namespace engine::audio
