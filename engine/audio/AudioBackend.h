#pragma once
// What audio sources need of a mixer: numbered channels that play a clip once or looping at a volume.

#include "engine/audio/AudioClip.h"

namespace engine::audio {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Makes room for at least this many channels.
    virtual void SetChannelCount(int count) = 0;
    virtual int ChannelCount() const = 0;
    // Starts the clip on the channel, cutting off what played there.
    virtual void Play(int channel, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    // Real seconds since the last call; the headless mixer ends one-shot clips by it.
    virtual void Advance(double seconds) = 0;
    // The clip is about to be freed: stop it wherever it plays.
    virtual void Forget(const AudioClip& clip) = 0;
    virtual bool IsHeadless() const = 0;
};

} // namespace engine::audio
