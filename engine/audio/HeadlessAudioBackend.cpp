/*
 * Imitates playback by counting time instead of making sound. Play stores the clip and its length
 * in the channel and adds a history record; Advance moves the clock and runs one-shot clips down.
 * A null clip pointer is what marks a channel as silent. Samples are never read, so a clip still
 * in the making can be played without waiting.
 */
#include "engine/audio/HeadlessAudioBackend.h"

#include <algorithm>

namespace engine::audio {

void HeadlessAudioBackend::SetChannelCount(int count)
{
    // Channels are only added, so a smaller count leaves playing ones untouched.
    if (count > static_cast<int>(channels.size())) {
        channels.resize(static_cast<size_t>(count));
    }
}

void HeadlessAudioBackend::Play(int channel, const AudioClip& clip, float volume, bool loop)
{
    if (channel < 0 || channel >= ChannelCount()) {
        return;
    }
    Channel& c = channels[static_cast<size_t>(channel)];
    c.clip = &clip;
    c.volume = std::clamp(volume, 0.0f, 1.0f);
    c.loop = loop;
    c.remaining = clip.Length();
    history.push_back({clip.name, channel, c.volume, loop, clock});
}

void HeadlessAudioBackend::Stop(int channel)
{
    if (channel >= 0 && channel < ChannelCount()) {
        channels[static_cast<size_t>(channel)].clip = nullptr;
    }
}

void HeadlessAudioBackend::SetVolume(int channel, float volume)
{
    if (channel >= 0 && channel < ChannelCount()) {
        channels[static_cast<size_t>(channel)].volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

float HeadlessAudioBackend::Volume(int channel) const
{
    return channel >= 0 && channel < ChannelCount() ? channels[static_cast<size_t>(channel)].volume : 0.0f;
}

bool HeadlessAudioBackend::IsPlaying(int channel) const
{
    return channel >= 0 && channel < ChannelCount() && channels[static_cast<size_t>(channel)].clip != nullptr;
}

void HeadlessAudioBackend::Advance(double seconds)
{
    clock += seconds;
    for (Channel& c : channels) {
        // A loop does not run down; it lasts until Stop, Forget or another Play on its channel.
        if (c.clip == nullptr || c.loop) {
            continue;
        }
        // A 0.1 s clip advanced by 0.06 s twice goes to 0.04, then below zero, and stops.
        c.remaining -= seconds;
        if (c.remaining <= 0) {
            c.clip = nullptr;
        }
    }
}

void HeadlessAudioBackend::Forget(const AudioClip& clip)
{
    for (Channel& c : channels) {
        if (c.clip == &clip) {
            c.clip = nullptr;
        }
    }
}

int HeadlessAudioBackend::Count(const std::string& clip) const
{
    return static_cast<int>(std::count_if(history.begin(), history.end(), [&](const Played& p) { return p.clip == clip; }));
}

} // namespace engine::audio
