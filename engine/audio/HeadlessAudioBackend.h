#pragma once
// A mixer without sound: keeps every channel's state as SDL_mixer would (a one-shot clip stops after
// its length) and records what was played, for tests and bots.

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine::audio {

class HeadlessAudioBackend : public AudioBackend {
public:
    struct Played {
        std::string clip;
        int channel = 0;
        float volume = 0;
        bool loop = false;
        double at = 0; // the mixer's clock when it started
    };

    void SetChannelCount(int count) override;
    int ChannelCount() const override { return static_cast<int>(channels.size()); }
    void Play(int channel, const AudioClip& clip, float volume, bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;
    void Advance(double seconds) override;
    void Forget(const AudioClip& clip) override;
    bool IsHeadless() const override { return true; }

    const std::vector<Played>& History() const { return history; }
    void ClearHistory() { history.clear(); }
    // How many times a clip of this name was started.
    int Count(const std::string& clip) const;
    float Volume(int channel) const;
    double Clock() const { return clock; }

private:
    struct Channel {
        const AudioClip* clip = nullptr;
        float volume = 1;
        bool loop = false;
        double remaining = 0;
    };
    std::vector<Channel> channels;
    std::vector<Played> history;
    double clock = 0;
};

} // namespace engine::audio
