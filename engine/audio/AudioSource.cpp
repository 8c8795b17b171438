/*
 * Gives a component one mixer channel from Awake until OnDestroy and drives it through the audio
 * system's backend. The source's own volume is kept apart and multiplied by the master volume
 * whenever it is sent on. Before Awake and after OnDestroy the channel is -1, and playback calls
 * do nothing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioSource::SetClip(const std::string& name)
{
    clip = audio::AudioSystem::Instance().Clip(name);
}

void AudioSource::SetVolume(float value)
{
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == volume) {
        return;
    }
    volume = value;
    if (channel >= 0) {
        audio::AudioSystem& a = audio::AudioSystem::Instance();
        a.Backend().SetVolume(channel, volume * a.MasterVolume());
    }
}

void AudioSource::Awake()
{
    channel = audio::AudioSystem::Instance().AcquireChannel();
}

void AudioSource::OnEnable()
{
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::Play()
{
    if (clip == nullptr || channel < 0) {
        return;
    }
    audio::AudioSystem& a = audio::AudioSystem::Instance();
    a.Backend().Play(channel, *clip, volume * a.MasterVolume(), loop);
}

void AudioSource::Stop()
{
    if (channel >= 0) {
        audio::AudioSystem::Instance().Backend().Stop(channel);
    }
}

bool AudioSource::IsPlaying() const
{
    return channel >= 0 && audio::AudioSystem::Instance().Backend().IsPlaying(channel);
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::OnDestroy()
{
    if (channel >= 0) {
        audio::AudioSystem::Instance().ReleaseChannel(channel);
        // Dropping the number keeps a second destroy from releasing a channel that another source
        // may hold by then.
        channel = -1;
    }
}

} // namespace engine
