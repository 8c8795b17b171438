/*
 * Plays clips through SDL2_mixer without copying their samples. Play starts a ready clip at once
 * and parks an unready one in the waiting list, which Advance checks each time it is called, so
 * the caller is not held up by the synthesiser. Start wraps the samples in a chunk and caches it
 * by clip address, which is why Forget must run before a clip is freed. Playback needs a
 * successful Open and then a SetChannelCount.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <algorithm>
#include <cmath>

#include <dlfcn.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/core/Log.h"

namespace engine::audio {

namespace {

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// The sound library prints its own lines straight to stderr for every device it probes and fails to
// open; on a machine without a sound card that is a screenful. SDL loads the same library, so its
// error hook, set here, silences them; the game says once in its own words what happened.
void QuietenAlsa()
{
    // The initialiser of a static local runs once per process, however often a backend is opened.
    static bool done = [] {
        void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (library == nullptr) {
            return true;
        }
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        // Looking the function up at run time avoids linking against the library; if it is absent,
        // the step is skipped.
        if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"))) {
            set(&IgnoreAlsaMessage);
        }
        return true; // the library stays loaded for SDL
    }();
    (void)done;
}

} // namespace

bool MixerAudioBackend::Open()
{
    QuietenAlsa();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::Warning("No sound device ({}): the game runs without sound", SDL_GetError());
        return false;
    }
    // Chunks are loaded raw, without conversion, so the device format must match AudioClip:
    // 16-bit, stereo, 44100 Hz. A buffer of 1024 frames is about 23 ms.
    if (Mix_OpenAudio(AudioClip::SAMPLE_RATE, AUDIO_S16SYS, AudioClip::CHANNELS, 1024) != 0) {
        log::Warning("No sound device ({}): the game runs without sound", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    open = true;
    return true;
}

MixerAudioBackend::~MixerAudioBackend()
{
    if (!open) {
        return;
    }
    // Every channel is halted before the chunks go, so the mixer is not reading from one as it is
    // freed.
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : chunks) {
        Mix_FreeChunk(chunk);
    }
    chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::SetChannelCount(int count)
{
    if (open && count > channelCount) {
        // The mixer returns the number it really allocated, and the range checks rely on that.
        channelCount = Mix_AllocateChannels(count);
    }
}

void MixerAudioBackend::Play(int channel, const AudioClip& clip, float volume, bool loop)
{
    if (!open || channel < 0 || channel >= channelCount) {
        return;
    }
    if (!clip.IsReady()) {
        // The channel's previous sound ends now, as it would if the new clip could start at once.
        Mix_HaltChannel(channel);
        waiting[channel] = Waiting{&clip, volume, loop};
        return;
    }
    // Otherwise Advance would later start an older waiting clip over this one.
    waiting.erase(channel);
    Start(channel, clip, volume, loop);
}

void MixerAudioBackend::Advance(double)
{
    for (auto it = waiting.begin(); it != waiting.end();) {
        if (it->second.clip->IsReady()) {
            // The entry is copied because erase destroys it before Start needs its values.
            Waiting w = it->second;
            int channel = it->first;
            it = waiting.erase(it);
            Start(channel, *w.clip, w.volume, w.loop);
        } else {
            ++it;
        }
    }
}

void MixerAudioBackend::Start(int channel, const AudioClip& clip, float volume, bool loop)
{
    if (clip.Samples().empty()) {
        return;
    }
    Mix_Chunk*& chunk = chunks[&clip];
    if (chunk == nullptr) {
        // The clip owns the samples and outlives the chunk (Forget runs before a clip is freed).
        chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(clip.samples.data())),
                                  static_cast<Uint32>(clip.samples.size() * sizeof(int16_t)));
        if (chunk == nullptr) {
            log::Error("Audio: cannot load clip {}: {}", clip.name, Mix_GetError());
            // Lookup has already inserted a null entry. Erasing it also ends the reference held in
            // chunk, so return at once.
            chunks.erase(&clip);
            return;
        }
    }
    // Maps 0..1 to the mixer's 0..128; 0.5 becomes 64.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log::Warning("Audio: cannot play {}: {}", clip.name, Mix_GetError());
    }
}

void MixerAudioBackend::Stop(int channel)
{
    waiting.erase(channel);
    if (open && channel >= 0 && channel < channelCount) {
        Mix_HaltChannel(channel);
    }
}

void MixerAudioBackend::SetVolume(int channel, float volume)
{
    // Start sets the channel's volume from the waiting entry, so a change made meanwhile must be
    // stored there.
    if (auto it = waiting.find(channel); it != waiting.end()) {
        it->second.volume = volume;
    }
    if (open && channel >= 0 && channel < channelCount) {
        Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    }
}

bool MixerAudioBackend::IsPlaying(int channel) const
{
    return open && channel >= 0 && channel < channelCount && (waiting.contains(channel) || Mix_Playing(channel) != 0);
}

void MixerAudioBackend::Forget(const AudioClip& clip)
{
    std::erase_if(waiting, [&](const auto& entry) { return entry.second.clip == &clip; });
    auto it = chunks.find(&clip);
    if (it == chunks.end()) {
        return;
    }
    // One clip may sound on several channels through the same chunk, so all are checked before it
    // is freed.
    for (int c = 0; c < channelCount; ++c) {
        if (Mix_GetChunk(c) == it->second) {
            Mix_HaltChannel(c);
        }
    }
    // Only the chunk itself is freed; the sample buffer still belongs to the clip.
    Mix_FreeChunk(it->second);
    chunks.erase(it);
}

} // namespace engine::audio
