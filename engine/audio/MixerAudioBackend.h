#pragma once
// The audio layer over SDL2_mixer: one mixer channel per audio source channel, clips turned into
// mixer chunks on first play. A clip still in the making when it is played starts on the first frame
// after it is ready (music at start-up); until then its channel counts as playing.

#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine::audio {

class MixerAudioBackend : public AudioBackend {
public:
    // False when no audio device could be opened (the caller then runs headless).
    bool Open();
    ~MixerAudioBackend() override;

    void SetChannelCount(int count) override;
    int ChannelCount() const override { return channelCount; }
    void Play(int channel, const AudioClip& clip, float volume, bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;
    void Advance(double) override;
    void Forget(const AudioClip& clip) override;
    bool IsHeadless() const override { return false; }

private:
    bool open = false;
    int channelCount = 0;
    struct Waiting {
        const AudioClip* clip;
        float volume;
        bool loop;
    };
    void Start(int channel, const AudioClip& clip, float volume, bool loop);

    std::map<const AudioClip*, Mix_Chunk*> chunks;
    std::map<int, Waiting> waiting; // by channel
};

} // namespace engine::audio
